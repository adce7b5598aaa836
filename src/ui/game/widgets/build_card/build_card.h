// The picture card of one build: its name and icon, the activated skills with level strips, the
// statistics, every gear slot with its skills and decorations, and a QR code of the build's share
// link, over a background picture between two bands with the application's footer.
//
// A plain QPainter renderer over a fixed canvas of 1280 × 720 units, contained and centred in
// whatever rectangle it is painted into, so every copy of the card (the editor's preview, the
// share dialog, the full-screen view, the exported picture) looks the same at any size; it needs
// no window, only a running application for its fonts. Everything it shows is worked out once,
// when it is made: a changed build or option needs a new card. Only the background is read again
// (reloadBackground), when the user picks another picture. Interface thread only.
#pragma once

#include <QtCore/QRectF>
#include <QtGui/QImage>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/build_card/card_content.h"
#include "domain/build_card/card_layout.h"
#include "ui/game/widgets/share/qr/qr_code.h"
#include "ui/shell/view_registry.h"

class QPainter;
class UserBuildSummary;

class BuildCard {
 public:
  // Slots of the gear tiles: armour 0-4, then the shown weapon, then the talisman.
  static constexpr std::size_t kTiles = 7;
  // The app icon's side over the QR code, as a share of the code's side.
  static constexpr double kQrIconShare = 0.2;

  explicit BuildCard(const BuildCardArgs& args);
  ~BuildCard();
  BuildCard(const BuildCard&) = delete;
  BuildCard& operator=(const BuildCard&) = delete;

  const BuildCardArgs& args() const { return args_; }
  const UserBuild& build() const { return *build_; }
  const UserBuildSummary& summary() const { return *summary_; }
  // 5 when the card shows the main weapon, else 6.
  std::size_t weaponSlot() const { return weaponSlot_; }
  const build_card::CardBlocks& blocks() const { return blocks_; }
  const std::vector<build_card::ShownSkill>& skills() const { return skills_; }
  // The tiles in the order armour 0-4, weapon, talisman.
  const std::vector<build_card::GearTile>& tiles() const { return tiles_; }
  const build_card::CardStats& stats() const { return stats_; }
  // The text of the QR code: the build's share link, made when the card was.
  const std::string& shareUrl() const { return shareUrl_; }
  bool hasQrCode() const { return qr_.has_value(); }
  // The QR code's 240-unit box on the canvas (quiet margin included).
  QRectF qrRect() const;

  // Reads the background picture again (the user picked another one).
  void reloadBackground();
  const QImage& background() const { return background_; }

  // Paints the card contained and centred in `target`.
  void paint(QPainter& painter, const QRectF& target) const;
  // The card as a transparent picture of `size` pixels (ARGB32 premultiplied), the canvas
  // contained and centred in it.
  QImage render(const QSize& size) const;

 private:
  void paintCanvas(QPainter& p) const;
  void paintName(QPainter& p) const;
  void paintSkills(QPainter& p) const;
  void paintStats(QPainter& p) const;
  void paintGear(QPainter& p) const;
  void paintTile(QPainter& p, const build_card::CardRect& rect, const build_card::GearTile& tile) const;
  void paintQr(QPainter& p, const build_card::CardRect& block) const;
  QWidget* artianBar(const build_card::GearTile& tile) const;

  BuildCardArgs args_;
  std::shared_ptr<const UserBuild> build_;
  std::unique_ptr<UserBuildSummary> summary_;
  std::size_t weaponSlot_ = 5;
  build_card::CardBlocks blocks_;
  std::vector<build_card::ShownSkill> skills_;
  std::vector<build_card::GearTile> tiles_;
  build_card::CardStats stats_;
  std::string shareUrl_;
  std::optional<QrCode> qr_;
  QImage background_;
  // The QR code drawn at the last painted resolution.
  mutable QImage qrImage_;
  // The weapon's artian bar, a view of the artian editor's, made on first paint.
  mutable std::unique_ptr<QWidget> artianBar_;
};
