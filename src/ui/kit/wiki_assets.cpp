/*
 * Turns game values into picture names and builds the wiki's icon widgets from them. Most builders
 * go through WikiAssetImage, which loads the installed picture with a multiply tint and, when that
 * file fails, asks RemoteImageCache for its copy and applies the same tint when it arrives. The
 * builders that use direct load only the installed file, tinted in source-in mode, with no remote
 * fallback. Rarity numbers become colours through getRarityColor, and composite icons stack a
 * picture and a mark in a LayerBox or StackBox.
 */
#include "ui/kit/wiki_assets.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>

#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/remote_image_cache.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/theme_palette.h"

namespace {

// Rarity colours indexed after getRarityColor's folding, so entries 7 to 9 each serve two
// rarities.
constexpr QRgb kRarity[12] = {0xFF969696, 0xFFDEDEDE, 0xFFA4C43B, 0xFF47A33F, 0xFF5CAEBB, 0xFF575FD9,
                              0xFF9272E3, 0xFFC76D46, 0xFFB3436A, 0xFF2EC9E6, 0xFFF2C21D, 0xFFB4F5FF};

// Weapon types in enumeration order: icon number and empty-slot picture.
constexpr int kWeaponIcon[14] = {1, 2, 0, 3, 6, 7, 4, 5, 8, 9, 10, 11, 12, 13};
constexpr const char* kEmptyWeapon[14] = {
    "great_sword", "long_sword", "sword_and_shield", "dual_blades", "hammer",       "hunting_horn", "lance",
    "gunlance",    "switch_axe", "charge_blade",     "glaive",      "light_bowgun", "heavy_bowgun", "bow"};
// Indexed by gear slot 0 to 7; slots 5 and 6 share the great sword picture.
constexpr const char* kEmptyGear[8] = {"head", "body",        "arms",        "waist",
                                       "legs", "great_sword", "great_sword", "charms"};
// Game colour ids for coatings 0 to 7, handed to getGameColorById by getBowAmmoColor; coating 2
// gives id 17.
constexpr int kBowAmmoColour[8] = {1, 5, 17, 11, 20, 16, 6, 15};

// A cell of shared_wiki_widgets' row of slot pictures.
constexpr int kSlotRowCell = 32;

// The bow's ammo icon and the mark of a boosted coating at its bottom-right corner.
struct BowAmmoIconStyle {
  int fallback = 32;  // the icon's side while its picture is missing
  int mark = 10;
  int markInset = 3;  // from the icon's right and bottom edges
};
constexpr BowAmmoIconStyle kBowAmmoIcon{};

// An armour piece's icon with the mark of a custom piece over its top-left corner.
struct CustomArmorIconStyle {
  int side = 40;
  int mark = 16;
  int markOffset = -5;  // the mark's top-left from the icon's, on both axes
};
constexpr CustomArmorIconStyle kCustomArmorIcon{};

// The wiki's plain item icon's side.
constexpr int kItemIconSide = 20;

// Fixes the widget's size and returns the same widget, so a builder's result can be wrapped in one
// expression.
QWidget* fixedBox(QWidget* child, int w, int h) {
  child->setFixedSize(w, h);
  return child;
}

// A directly loaded installed picture (no fallback), tinted in `mode`.
ImageView* direct(const QString& name, const std::optional<QColor>& color, TintMode mode, ImageFit fit) {
  const QString resolved = AssetPaths::resolve(name);
  auto* view = new ImageView();
  // Unlike WikiAssetImage, a picture that fails to load here leaves the view empty; the source is
  // still recorded with the resolved name and colour.
  view->setImage(AssetImageCache::loadTinted(AssetPaths::pngPath(resolved), color, mode));
  view->setFit(fit);
  view->setSource(resolved, color);
  return view;
}

}  // namespace

WikiAssetImage::WikiAssetImage(const QString& name, const std::optional<QColor>& color, ImageFit fit,
                               QWidget* parent)
    : ImageView(parent) {
  const QString resolved = AssetPaths::resolve(name);
  setSource(resolved, color);
  setFit(fit);
  const QImage local = AssetImageCache::loadTinted(AssetPaths::pngPath(resolved), color, TintMode::multiply);
  // The tinted local file wins; only when it cannot be loaded does the widget look for a remote
  // copy.
  if (!local.isNull()) {
    setImage(local);
    return;
  }
  remoteUrl_ = RemoteImageCache::urlFor(resolved);
  if (!remoteUrl_) return;  // no remote folder: an empty box
  RemoteImageCache& remote = RemoteImageCache::instance();
  remote.evict(*remoteUrl_);
  // The fetch may finish after this widget is gone; the guarded pointer turns that late callback,
  // and an empty result, into nothing.
  QPointer<WikiAssetImage> self(this);
  remote.fetch(*remoteUrl_, this, [self, color](const QImage& image) {
    if (!self || image.isNull()) return;
    // The same multiply tint as the local load is applied to the fetched image when a colour was
    // given, so both sources look alike.
    self->fromRemote_ = true;
    self->setImage(color ? tintImage(image, *color, TintMode::multiply) : image);
  });
}

namespace shared_wiki_widgets {

WikiAssetImage* getAssetImage(const QString& name, const std::optional<QColor>& color, ImageFit fit) {
  return new WikiAssetImage(name, color, fit);
}

std::optional<QColor> getRarityColor(int rarity) {
  // Worked: -2 reads as 0; 12 folds to 9; 14 to 11, the table's last; 15 to 12, which has no
  // colour. Rarities 7 and 10 both land on index 7.
  int index = rarity < 0 ? 0 : rarity;
  if (index >= 10) index -= 3;
  if (index > 11) return std::nullopt;
  return QColor::fromRgba(kRarity[index]);
}

QString weaponIconName(int weaponType) {
  // Type 2 maps to icon number 0, so gameui/wp_0; types outside 0 to 13 give the empty name.
  if (weaponType < 0 || weaponType >= 14) return {};
  return "gameui/wp_" + QString::number(kWeaponIcon[weaponType]);
}

QString armorIconName(int part) {
  // Parts 0 to 4 map to the consecutive item pictures 121 to 125.
  if (part < 0 || part > 4) return {};
  return "img_icon_item/img_icon_item_" + QString::number(121 + part);
}

QString getOtomoWeaponImageName(qint64 attackType) {
  if (attackType == -1988329088) return "img_icon_item/img_icon_item_145";
  if (attackType == -624664832) return "img_icon_item/img_icon_item_146";
  return {};
}

QString getOtomoArmorImageName(qint64 equipCategory) {
  if (equipCategory == 1) return "img_icon_item/img_icon_item_143";
  if (equipCategory == 2) return "img_icon_item/img_icon_item_144";
  return {};
}

QString questIconName(qint64 questType) {
  // Types 0 to 2 give pictures 195 to 197; any other type, negative ones included, gives 200.
  const int n = questType >= 0 && questType <= 2 ? 195 + static_cast<int>(questType) : 200;
  return "img_icon_item/img_icon_item_" + QString::number(n);
}

QString decorIconName(int size) {
  // Size 2 gives item_icon_65; sizes of 4 and more share item_icon_200.
  return size < 4 ? "items/item_icon_" + QString::number(63 + size) : QString("items/item_icon_200");
}

QString getEmptyGearImageName(int gearSlot) {
  if (gearSlot < 0 || gearSlot > 7) return {};
  return QString("gameui/icon_empty_") + kEmptyGear[gearSlot];
}

QString getEmptyWeaponImageName(int weaponType) {
  if (weaponType < 0 || weaponType >= 14) return {};
  return QString("gameui/icon_empty_") + kEmptyWeapon[weaponType];
}

QString slotImageName(int slotValue) {
  if (slotValue < 0 || slotValue > 8) return {};
  // Level 0 keeps picture 0; levels 1 to 8 cycle through pictures 1 to 4, so 6 gives (6 − 1) % 4 +
  // 1 = 2.
  const int picture = slotValue == 0 ? 0 : (slotValue - 1) % 4 + 1;
  return "gameui/icon_slot" + QString::number(picture);
}

QWidget* buildWeaponIcon(int weaponType, int rarity) {
  return getAssetImage(weaponIconName(weaponType), getRarityColor(rarity));
}

QWidget* buildArmorIcon(int part, int rarity, bool custom) {
  QWidget* icon = getAssetImage(armorIconName(part), getRarityColor(rarity));
  if (!custom) return icon;
  // The mark overlaps the top-left corner; the box fits the union so nothing is cut off.
  const CustomArmorIconStyle& st = kCustomArmorIcon;
  // A 40-pixel box; the mark sits at (−5, −5) with side 16, reaching 11 pixels into the icon.
  auto* box = new LayerBox(QSizeF(st.side, st.side), QSize(st.side, st.side));
  box->addLayer(icon, QRectF(0, 0, st.side, st.side));
  box->addLayer(getAssetImage("game/afflicted_big"), QRectF(st.markOffset, st.markOffset, st.mark, st.mark));
  return box;
}

QWidget* buildAmuletIcon(int rarity) {
  return getAssetImage("gameui/talisman", getRarityColor(rarity));
}

QWidget* buildSetIcon(int rarity) {
  return getAssetImage("gameui/armor_set", getRarityColor(rarity));
}

QWidget* buildOtomoWeaponIcon(qint64 attackType, int rarity) {
  return getAssetImage(getOtomoWeaponImageName(attackType), getRarityColor(rarity));
}

QWidget* buildOtomoArmorIcon(qint64 equipCategory, int rarity) {
  return getAssetImage(getOtomoArmorImageName(equipCategory), getRarityColor(rarity));
}

QWidget* buildQuestIcon(qint64 questType) {
  return getAssetImage(questIconName(questType));
}

QWidget* buildDecorIcon(int size, const std::optional<QColor>& color) {
  return getAssetImage(decorIconName(size), color);
}

QWidget* buildItemIcon() {
  // A fixed 20-pixel square, filled exactly and tinted in source-in mode; it has no remote
  // fallback.
  return fixedBox(direct("items/item_icon_11", palette::textOnDark, TintMode::sourceIn, ImageFit::fill),
                  kItemIconSide, kItemIconSide);
}

QWidget* buildSkillIcon() {
  return getAssetImage("img_icon_misc/img_icon_misc_1", palette::textOnDark);
}

std::optional<QColor> getBowAmmoColor(int coating) {
  if (coating < 0 || coating > 7) return std::nullopt;
  return shared_widgets::getGameColorById(kBowAmmoColour[coating]);
}

QWidget* buildBowAmmoIcon(int coating, bool boosted) {
  ImageView* icon =
      direct("items/item_icon_20", getBowAmmoColor(coating), TintMode::sourceIn, ImageFit::scaleDown);
  const BowAmmoIconStyle& st = kBowAmmoIcon;
  // The box takes the picture's own size, or 32 by 32 when it failed to load, so the mark's place
  // follows the loaded picture.
  const QSize natural = icon->image().isNull() ? QSize(st.fallback, st.fallback) : icon->image().size();
  auto* box = new LayerBox(natural, natural);
  box->addLayer(icon, QRectF(QPointF(0, 0), natural));
  if (boosted) {
    // Worked: on a 64-pixel picture, corner is 10 + 3 = 13, so the 10-pixel mark spans 51 to 61,
    // leaving 3 pixels to the edges.
    const qreal corner = st.mark + st.markInset;
    box->addLayer(direct("items/item_eff", std::nullopt, TintMode::sourceIn, ImageFit::fill),
                  {natural.width() - corner, natural.height() - corner, qreal(st.mark), qreal(st.mark)});
  }
  return box;
}

QWidget* buildWikiAmmoShootType() {
  return getAssetImage("img_icon_weapon_rel/img_icon_rapid_mark");
}

QWidget* buildSlots(const std::array<int, 3>& values) {
  auto* row = new QWidget();
  row->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  // Each of the three values becomes a 32-pixel cell: the shared stroke background with the slot
  // picture layered over it.
  for (int value : values) {
    auto* cell = new StackBox();
    cell->addLayer(SharedGame::strokeIconBg());
    cell->addLayer(direct(slotImageName(value), std::nullopt, TintMode::sourceIn, ImageFit::fill));
    cell->setFixedSize(kSlotRowCell, kSlotRowCell);
    layout->addWidget(cell);
  }
  return row;
}

QWidget* buildTitleBorder(QWidget* child) {
  // The title frame's fill, line, width and corner radius come from the palette and
  // st::titleBorder.
  BoxDecoration d;
  d.fill = palette::titleBorderFill;
  d.borderWidth = st::titleBorder.borderWidth;
  d.borderColor = palette::titleBorderLine;
  d.radii = BoxDecoration::all(st::titleBorder.radius);
  return new DecoratedBox(child, d, {}, st::titleBorder.margin);
}

QWidget* buildTitleIcon(QWidget* icon) {
  auto* centred = new StackBox();
  // The icon is held at 40 pixels and centred; the whole frame is then fixed at 56.
  icon->setFixedSize(st::titleBorder.icon, st::titleBorder.icon);
  centred->addLayer(icon, Qt::AlignCenter);
  QWidget* border = buildTitleBorder(centred);
  border->setFixedSize(st::titleBorder.box, st::titleBorder.box);
  return border;
}

}  // namespace shared_wiki_widgets

#include "moc_wiki_assets.cpp"
