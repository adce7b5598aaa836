// The wiki's picture loader with its remote fallback, the rarity colours, and the icon builders
// that map game values (weapon type, armour part, quest type, slot level…) to pictures.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtGui/QColor>

#include <array>
#include <optional>

#include "ui/kit/image_views.h"

// A picture of the installed assets that falls back to its remote copy when the installed file
// cannot be loaded. Without a usable remote folder, or when the copy fails too, it stays empty.
class WikiAssetImage : public ImageView {
  Q_OBJECT

 public:
  WikiAssetImage(const QString& name, const std::optional<QColor>& color, ImageFit fit,
                 QWidget* parent = nullptr);
  // The remote copy asked for, when the installed file failed.
  const std::optional<QUrl>& remoteUrl() const { return remoteUrl_; }
  bool loadedFromRemote() const { return fromRemote_; }

 private:
  std::optional<QUrl> remoteUrl_;
  bool fromRemote_ = false;
};

// shared_wiki_widgets' framed square around a wiki title's icon.
struct TitleBorderStyle {
  int icon = 40;
  int box = 56;
  qreal borderWidth = 2;
  qreal radius = 6;
  QMargins margin{2, 2, 2, 2};  // outside the border
};

namespace st {
inline constexpr TitleBorderStyle titleBorder{};
}  // namespace st

namespace shared_wiki_widgets {

// assets/<name>.png with `fit`, multiplied by `color` when given; the empty name shows the
// question mark; a missing file is replaced by its remote copy with the same tint.
WikiAssetImage* getAssetImage(const QString& name, const std::optional<QColor>& color = std::nullopt,
                              ImageFit fit = ImageFit::fill);

// The colour of a rarity: below 0 as 0, 10 and above as rarity − 3; none from 15 on.
std::optional<QColor> getRarityColor(int rarity);

// Picture names of the tables (empty for values outside them, which show the question mark).
QString weaponIconName(int weaponType);
QString armorIconName(int part);
QString getOtomoWeaponImageName(qint64 attackType);
QString getOtomoArmorImageName(qint64 equipCategory);
QString questIconName(qint64 questType);
QString decorIconName(int size);
QString getEmptyGearImageName(int gearSlot);
QString getEmptyWeaponImageName(int weaponType);
QString slotImageName(int slotValue);

QWidget* buildWeaponIcon(int weaponType, int rarity);
QWidget* buildArmorIcon(int part, int rarity, bool custom = false);
QWidget* buildAmuletIcon(int rarity);
QWidget* buildSetIcon(int rarity);
QWidget* buildOtomoWeaponIcon(qint64 attackType, int rarity);
QWidget* buildOtomoArmorIcon(qint64 equipCategory, int rarity);
QWidget* buildQuestIcon(qint64 questType);
QWidget* buildDecorIcon(int size, const std::optional<QColor>& color);
QWidget* buildItemIcon();
QWidget* buildSkillIcon();
// The colour of bow coating 0–7 (close-range, power, pierce, paralysis, poison, sleep, blast,
// exhaust), from the game's colour table; none outside.
std::optional<QColor> getBowAmmoColor(int coating);
QWidget* buildBowAmmoIcon(int coating, bool boosted);
QWidget* buildWikiAmmoShootType();
QWidget* buildSlots(const std::array<int, 3>& values);
QWidget* buildTitleIcon(QWidget* icon);
QWidget* buildTitleBorder(QWidget* child);

}  // namespace shared_wiki_widgets
