/*
 * Paints a shareable build summary on a fixed canvas of kCanvasWidth × kCanvasHeight units, scaled
 * into whatever rectangle it is given. The constructor gathers everything once: the build's
 * summary, block layout, listed skills, seven gear tiles, stats, share link, QR code and
 * background picture. paint fits the canvas into the target and paints the layers in order:
 * background and bands, name row, skills, stats, gear and QR code. The layout rectangles come from
 * the build_card helpers; this file only fills them. Two results are cached across paints: the
 * artian bar widget, and the QR picture at the last pixel size.
 */
#include "ui/game/widgets/build_card/build_card.h"

#include <QtCore/QSize>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <cmath>

#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "ui/game/widgets/build_card/card_background.h"
#include "ui/game/widgets/build_card/card_text.h"
#include "ui/game/widgets/gear/mini_skill_point_line.h"
#include "ui/game/widgets/gear/weapon_gauge.h"
#include "ui/game/widgets/share/qr_code_painter.h"
#include "ui/game/widgets/share/share_link.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"

using namespace build_card;

namespace {

// One kind of text of the build card, in the card's own units.
struct CardTextMetrics {
  qreal size = 14;
  qreal minSize = 0;  // the least it shrinks to on its own to fit its box; 0: it does not shrink
  qreal stroke = 0;   // 0: no outline
  int weight = 400;
};

// The build card's texts and the small parts painted beside them, in the card's own units (the
// card is a fixed canvas scaled into its box, so they are no screen pixels and take no tokens).
struct BuildCardStyle {
  CardTextMetrics caption{.size = 14, .minSize = 12, .weight = 700};  // a block's tab
  CardTextMetrics name{.size = 24, .minSize = 16, .stroke = 6, .weight = 700};
  CardTextMetrics skill{.size = 13, .stroke = 4};
  CardTextMetrics statLabel{.size = 14, .minSize = 10, .stroke = 4};
  CardTextMetrics statValue{.size = 16, .minSize = 14, .weight = 900};
  CardTextMetrics tileName{.size = 14, .minSize = 10, .stroke = 4, .weight = 700};
  CardTextMetrics tileLine{.size = 12, .stroke = 3};
  CardTextMetrics footer{.size = 12, .minSize = 9, .stroke = 3};
  // The skill list's and a tile's lines share one size, the largest at which all fit, down to this.
  qreal sharedLeastSize = 9;
  int skillTextInset = 4;   // a skill's caption on its band
  int lineTextGap = 10;     // a tile line's text after its icon
  int lineBandTop = 2;      // a tile line's band below the line's top
  qreal lineBandMax = 100;  // and at most this wide
  int valueGap = 8;         // a stat's value after its label
  QSize gaugePanel{116, 16};
  int gaugeInset = 2;
  int elementIcon = 24;
  int elementGap = 3;  // around an element's value
};
constexpr BuildCardStyle kBuildCardStyle{};

// One tint per resistance icon, indexed in step with the stats' resists in paintStats.
constexpr QRgb kResistTints[5] = {0xFFD15D5D, 0xFF5BA3C6, 0xFFBEC651, 0xFF7AD7E4, 0xFFA346C4};
// Alpha out of 255 for the contrast fill behind captioned panels and gear tiles.
constexpr int kPanelAlpha = 160;

QRectF rectF(const CardRect& r) {
  return {r.x, r.y, r.w, r.h};
}

// A localized text for key, or def when the key has no translation.
QString cardText(const char* key, const char* def) {
  return QString::fromStdString(Local::tr(key, {.def = def}));
}

// Resolves the asset name to its PNG path and loads it through the image cache, tinted with
// multiply unless another mode is given.
QImage asset(const QString& name, const std::optional<QColor>& tint = std::nullopt,
             TintMode mode = TintMode::multiply) {
  return AssetImageCache::loadTinted(AssetPaths::pngPath(AssetPaths::resolve(name)), tint, mode);
}

// A null image draws nothing, so a missing asset leaves its place blank.
void draw(QPainter& p, const QRectF& target, const QImage& image) {
  if (!image.isNull()) p.drawImage(target, image);
}

// The picture contained in the box and centred (icons keep their shape).
void drawContainedInBox(QPainter& p, const QRectF& box, const QImage& image) {
  // Keeps the picture's aspect ratio inside box, unlike draw, which stretches it to the target.
  if (!image.isNull()) p.drawImage(fittedRect(image.size(), box, ImageFit::contain), image);
}

QColor primary() {
  return SharedColor::primaryColor;
}

QColor contrast() {
  return SharedColor::contrastColor;
}

// A card text of these metrics in `fill`, outlined in `stroke` where the metrics give it a width.
CardTextStyle cardStyle(const CardTextMetrics& m, const QColor& fill,
                        const QColor& stroke = palette::outlineDark) {
  CardTextStyle s;
  s.size = m.size;
  s.minSize = m.minSize;
  s.weight = m.weight;
  s.fill = fill;
  s.stroke = stroke;
  s.strokeWidth = m.stroke;
  return s;
}

// The card's usual text: the contrast colour outlined in the primary one.
CardTextStyle outlined(const CardTextMetrics& m) {
  return cardStyle(m, contrast(), primary());
}

// A caption tab over its panel; returns the inside of the panel.
CardRect paintCaptioned(QPainter& p, const CardRect& block, const QString& caption, bool fill,
                        double rightPadding = kTabTextRight) {
  // The tab is as wide as its caption needs, kTabTextLeft + text width + rightPadding, but never
  // wider than the tab area.
  const Captioned c = captioned(block);
  const CardTextStyle style = cardStyle(kBuildCardStyle.caption, contrast());
  const double tabWidth = std::min(c.tabArea.w, kTabTextLeft + cardTextWidth(caption, style) + rightPadding);
  const CardRect tab{c.tabArea.x, c.tabArea.y, tabWidth, c.tabArea.h};
  drawNineSlice(p, rectF(tab), asset("ui/ui_caption_bg_tab", primary()),
                SharedImage::centreOf("ui/ui_caption_bg_tab"));
  paintCardText(p, rectF(tab.inset(kTabTextLeft, kTabTextVertical, rightPadding, kTabTextVertical)), caption,
                style);
  const QRectF panel = rectF(c.panel);
  if (fill) p.fillRect(panel, kit_detail::withAlpha(contrast(), kPanelAlpha));
  p.save();
  // The border is drawn without antialiasing and inset by half its width, so the whole stroke lies
  // inside the panel with crisp edges.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(primary(), kPanelBorder));
  p.setBrush(Qt::NoBrush);
  p.drawRect(panel.adjusted(kPanelBorder / 2, kPanelBorder / 2, -kPanelBorder / 2, -kPanelBorder / 2));
  p.restore();
  // Callers lay their content out in the returned inside rectangle, not in the whole block.
  return c.inside;
}

QImage tileIcon(const TileIcon& icon) {
  switch (icon.kind) {
    case TileIcon::Kind::emptyGear:
      // Each kind picks its own image; the rarity colour tints only weapon, armour and talisman
      // icons.
      return asset(shared_wiki_widgets::getEmptyGearImageName(icon.value));
    case TileIcon::Kind::emptyWeapon:
      return asset(shared_wiki_widgets::getEmptyWeaponImageName(icon.value));
    case TileIcon::Kind::weapon:
      return asset(shared_wiki_widgets::weaponIconName(icon.value),
                   shared_wiki_widgets::getRarityColor(icon.rarity));
    case TileIcon::Kind::armour:
      return asset(shared_wiki_widgets::armorIconName(icon.value),
                   shared_wiki_widgets::getRarityColor(icon.rarity));
    case TileIcon::Kind::talisman:
      return asset("gameui/talisman", shared_wiki_widgets::getRarityColor(icon.rarity));
    case TileIcon::Kind::missing:
      break;
  }
  // Missing icons, and any kind the switch does not return for, fall back to the question mark.
  return asset(AssetPaths::kQuestionMark);
}

// The text room of a line of a tile.
QRectF lineTextRect(const CardRect& line) {
  const int gap = kBuildCardStyle.lineTextGap;
  // The text starts after the square icon (kLineHeight wide) and the gap, and gets the rest of the
  // line's width.
  return QRectF(line.x + kLineHeight + gap, line.y, line.w - kLineHeight - gap, kLineHeight);
}

// One line of a tile: the icon, then the text on its sub-line band at `textSize` (the
// tile's lines share one size; a text that still does not fit ends in "…").
void paintLine(QPainter& p, const CardRect& line, const TileLine& content, qreal textSize) {
  // A blank line draws neither icon nor band.
  if (content.kind == TileLine::Kind::blank) return;
  const QRectF icon(line.x, line.y, kLineHeight, kLineHeight);
  std::optional<QColor> textColour;
  if (content.kind == TileLine::Kind::skill) {
    // A skill line with no icon name shows the question mark instead.
    if (content.skillIcon.name.empty()) {
      draw(p, icon, asset(AssetPaths::kQuestionMark));
    } else {
      draw(p, icon,
           asset(QString::fromStdString(content.skillIcon.name),
                 shared_wiki_widgets::assetRefTint(content.skillIcon.tint)));
    }
  } else if (content.missing) {
    draw(p, icon, asset(AssetPaths::kQuestionMark));
  } else {
    std::optional<QColor> gem;
    // A template gem draws the slot and the line's text in the template green; a gem with a game
    // colour tints only the slot.
    if (content.templateGem) {
      gem = QColor::fromRgba(kTemplateGreen);
      textColour = gem;
    } else if (content.gemGameColour) {
      gem = shared_widgets::getGameColorById(static_cast<int>(*content.gemGameColour));
    }
    shared_widgets::paintFilledSlot(p, icon, content.slotCode, gem, content.gemSize);
  }
  const BuildCardStyle& st = kBuildCardStyle;
  // The band starts after the icon, lowered by lineBandTop, and is cut to at most lineBandMax
  // wide.
  const QRectF band(line.x + kLineHeight, line.y + st.lineBandTop,
                    std::min(st.lineBandMax, line.w - kLineHeight), kLineHeight - st.lineBandTop);
  draw(p, band, asset("ui/stroke_sub_line_bg"));
  // Every line of the tile is painted at the one size the tile chose, not at its own fitting size.
  CardTextStyle style = resized(outlined(st.tileLine), textSize);
  if (textColour) style.fill = *textColour;
  paintCardText(p, lineTextRect(line), QString::fromStdString(content.text), style);
}

// The size a list of lines shares: the largest from `size` down to `minSize` at which every text
// fits its room.
qreal sharedTextSize(const std::vector<std::pair<QString, double>>& texts, const CardTextStyle& style,
                     qreal minSize) {
  qreal size = style.size;
  for (const auto& [text, room] : texts) {
    const double width = cardTextWidth(text, style);
    // Scales the size by room / width: a 12-unit text 150 wide with room 100 gives floor(12 × 100
    // / 150) = 8, raised to the least size of 9. The min keeps the smallest size any text needs,
    // and a room of 0 or less is ignored.
    if (width > room && room > 0)
      size = std::max(minSize, std::min(size, std::floor(style.size * room / width)));
  }
  return size;
}

}  // namespace

BuildCard::BuildCard(const BuildCardArgs& args) : args_(args) {
  // Loads the default colours when none are assigned yet, since every painter reads them.
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
  // A null build is replaced by an empty one, so the summary and tiles always have a build to
  // read.
  build_ = args.build ? args.build : std::make_shared<const UserBuild>();
  summary_ = std::make_unique<UserBuildSummary>(build_, args.useMainWeapon);
  weaponSlot_ = args.useMainWeapon ? UserBuild::kMainWeapon : UserBuild::kSecondWeapon;
  blocks_ = cardBlocks(args.withLogo, args.revertLayout);
  skills_ = listedSkills(*summary_);
  // tiles_ holds the five armour slots at 0–4, then the weapon at 5 and the talisman at 6;
  // paintGear reads them by these positions.
  for (std::size_t slot = 0; slot < 5; ++slot) tiles_.push_back(gearTile(*build_, slot));
  tiles_.push_back(gearTile(*build_, weaponSlot_));
  tiles_.push_back(gearTile(*build_, UserBuild::kTalisman));
  stats_ = cardStats(*summary_);
  // A fresh link each time: its code carries an expiry counted from now.
  shareUrl_ = ShareLink::generateShareUrl(*build_);
  // The QR code encodes the share link; when encoding yields nothing, paintQr draws only the QR
  // panel.
  qr_ = QrCode::encode(shareUrl_);
  reloadBackground();
}

BuildCard::~BuildCard() = default;

void BuildCard::reloadBackground() {
  background_ = CardBackground::load(args_.customBg);
}

QRectF BuildCard::qrRect() const {
  // The same rectangle paintQr fills, from the same gear columns, captioned panel and qrCodeRect.
  const GearColumns columns = gearColumns(blocks_.gear, blocks_.gearColumnsSwapped);
  return rectF(qrCodeRect(captioned(columns.qr).inside));
}

QImage BuildCard::render(const QSize& size) const {
  // A size of zero still gives a 1 × 1 image, so the painter always has a valid device.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  // Starts transparent, so the area around a canvas that fit leaves unpainted stays clear.
  image.fill(Qt::transparent);
  QPainter p(&image);
  paint(p, QRectF(0, 0, size.width(), size.height()));
  return image;
}

void BuildCard::paint(QPainter& p, const QRectF& target) const {
  const CanvasFit fit = fitCanvas(target.width(), target.height());
  // A target too small to scale into draws nothing.
  if (fit.scale <= 0) return;
  p.save();
  p.translate(target.x() + fit.x, target.y() + fit.y);
  p.scale(fit.scale, fit.scale);
  // Clips to the canvas, so tiled ornaments and oversized pictures never paint past its edges.
  p.setClipRect(QRectF(0, 0, kCanvasWidth, kCanvasHeight), Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The canvas comes first because it is the background; the later layers paint over it.
  paintCanvas(p);
  paintName(p);
  paintSkills(p);
  paintStats(p);
  paintGear(p);
  p.restore();
}

void BuildCard::paintCanvas(QPainter& p) const {
  const QRectF canvas(0, 0, kCanvasWidth, kCanvasHeight);
  if (!background_.isNull())
    p.drawImage(fittedRect(background_.size(), canvas, ImageFit::scaleDown), background_);
  p.fillRect(canvas, kit_detail::withAlpha(contrast(), 96));
  p.fillRect(QRectF(0, 0, kCanvasWidth, kBandHeight), primary());
  p.fillRect(QRectF(0, kCanvasHeight - kBandHeight, kCanvasWidth, kBandHeight), primary());
  // The ornament line repeated along both bands, faintly.
  const QImage line = asset("ui/ui_decor_line", contrast());
  if (!line.isNull()) {
    // Each tile keeps the ornament's aspect ratio at kDecorLineHeight high; the last tile may run
    // past the canvas edge and is clipped there.
    const double w = line.width() * kDecorLineHeight / line.height();
    p.save();
    p.setOpacity(50.0 / 255);
    for (const double y : {kDecorLineInset, kCanvasHeight - kDecorLineInset - kDecorLineHeight}) {
      for (double x = 0; x < kCanvasWidth; x += w) p.drawImage(QRectF(x, y, w, kDecorLineHeight), line);
    }
    p.restore();
  }
  CardTextStyle footer = cardStyle(kBuildCardStyle.footer, contrast());
  footer.alignment = Qt::AlignCenter;
  paintCardText(p, rectF(footerRect()),
                cardText("loc_qyrn_build_card_info", "配装卡片由「Ollaro」APP制作") + " v6", footer);
  if (blocks_.logo) {
    footer.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    paintCardText(p, rectF(trademarkRect()),
                  "The game title and the game logos are trademarks of their owner.", footer);
    const QImage logo = asset("game_logo/game_logo");
    if (!logo.isNull()) {
      // The logo's rectangle is computed from the picture's own aspect ratio, so it is not
      // stretched.
      const double aspect = static_cast<double>(logo.width()) / logo.height();
      p.drawImage(rectF(logoRect(args_.revertLayout, aspect)), logo);
    }
  }
}

void BuildCard::paintName(QPainter& p) const {
  const NameRow row = nameRow(blocks_.name);
  p.save();
  p.setOpacity(128.0 / 255);
  // The icon background is tinted with sourceIn in the primary colour and drawn at half opacity.
  draw(p, rectF(row.iconBackground), asset("ui/stroke_icon_bg_10", primary(), TintMode::sourceIn));
  p.restore();
  draw(p, rectF(row.icon),
       asset(shared_widgets::getIconNameById(static_cast<int>(build_->iconId)),
             shared_widgets::getColorById(static_cast<int>(build_->colorId))));
  const CardTextStyle style = outlined(kBuildCardStyle.name);
  paintCardText(p, rectF(row.name), QString::fromStdString(build_->name), style);
}

void BuildCard::paintSkills(QPainter& p) const {
  const CardRect inside =
      paintCaptioned(p, blocks_.skills, cardText("loc_qyrn_build_activated_skills", "发动技能一览"), true);
  const QImage iconBg = asset("ui/stroke_icon_bg_5", SharedColor::backgroundColor);
  const QImage band = asset("ui/stroke_sub_line_bg");
  const int columns = skillColumnsFor(skills_.size());
  const auto caption = [](const ShownSkill& skill) {
    return QString::fromStdString(skill.name + " " + std::to_string(skill.level));
  };
  // One size for the whole list, the largest at which every name fits down to the shared least; a
  // name that still does not fit ends in "…".
  const BuildCardStyle& st = kBuildCardStyle;
  CardTextStyle style = outlined(st.skill);
  // The room is measured on cell (0, 0) and used for every caption, less the caption's inset.
  const double room = skillCellParts(skillCell(inside, columns, 0, 0)).text.w - st.skillTextInset;
  std::vector<std::pair<QString, double>> captions;
  for (std::size_t i = 0; i < skills_.size() && i < kMaxShownSkills; ++i)
    if (skills_[i].skillId != 0) captions.emplace_back(caption(skills_[i]), room);
  style = resized(style, sharedTextSize(captions, style, st.sharedLeastSize));
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < kSkillRows; ++r) {
      // cellSkillIndex maps each column and row to a position in the skill list; cells past the
      // list stay empty.
      const std::size_t index = cellSkillIndex(c, r);
      if (index >= skills_.size() || index >= kMaxShownSkills || skills_[index].skillId == 0) continue;
      const ShownSkill& skill = skills_[index];
      const SkillCellParts parts = skillCellParts(skillCell(inside, columns, c, r));
      draw(p, rectF(parts.iconBackground), iconBg);
      draw(
          p, rectF(parts.icon),
          asset(QString::fromStdString(skill.icon.name), shared_wiki_widgets::assetRefTint(skill.icon.tint)));
      draw(p, rectF(parts.text), band);
      paintCardText(p, rectF(parts.text.inset(st.skillTextInset, 0, 0, 0)), caption(skill), style);
      MiniSkillPointLine::paint(p, QPointF(parts.strip.x, parts.strip.y), skill.reached,
                                static_cast<int>(skill.level), skill.cap, skill.cap);
    }
  }
}

void BuildCard::paintStats(QPainter& p) const {
  const CardRect inside =
      paintCaptioned(p, blocks_.stats, cardText("loc_qyrn_attributes_summary", "属性值一览"), true);
  struct Cell {
    int icon;
    std::optional<QColor> tint;
    QString label;
    QString value;  // empty for the sharpness and element cells
  };
  const CardStats& s = stats_;
  const auto str = [](const std::string& v) { return QString::fromStdString(v); };
  // Twelve cells in pairs: cell i goes in row i / 2, column i % 2, so cell 5 is row 2, column 1.
  const std::array<Cell, 12> cells{{
      {2, std::nullopt, cardText("loc_qyrn_kireaji", "锋利度"), {}},
      {1, std::nullopt, cardText("loc_qyrn_elements", "属性值"), {}},
      {7, std::nullopt, cardText("loc_qyrn_vital", "体力"), str(s.health)},
      {5, QColor::fromRgba(kResistTints[0]), cardText("loc_qyrn_fire_res", "火耐性"), str(s.resists[0])},
      {8, std::nullopt, cardText("loc_qyrn_stamina", "耐力"), str(s.stamina)},
      {5, QColor::fromRgba(kResistTints[1]), cardText("loc_qyrn_water_res", "水耐性"), str(s.resists[1])},
      {0, std::nullopt, cardText("loc_qyrn_attack", "攻击力"), str(s.attack)},
      {5, QColor::fromRgba(kResistTints[2]), cardText("loc_qyrn_thunder_res", "雷耐性"), str(s.resists[2])},
      {4, std::nullopt, cardText("loc_qnyr_defence", "防御力"), str(s.defence)},
      {5, QColor::fromRgba(kResistTints[3]), cardText("loc_qyrn_ice_res", "冰耐性"), str(s.resists[3])},
      {3, std::nullopt, cardText("loc_qyrn_affinity", "会心率"), str(s.affinity)},
      {5, QColor::fromRgba(kResistTints[4]), cardText("loc_qyrn_dragon_res", "龙耐性"), str(s.resists[4])},
  }};
  const QImage band = asset("ui/stroke_card_line_bg");
  const BuildCardStyle& st = kBuildCardStyle;
  CardTextStyle value = cardStyle(st.statValue, primary());
  value.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    const Cell& cell = cells[static_cast<std::size_t>(i)];
    const StatCellParts parts = statCellParts(statCell(inside, i / 2, i % 2));
    draw(p, rectF(parts.icon), asset(SharedGame::getGameIconName(cell.icon), cell.tint));
    draw(p, rectF(parts.line), band);
    // The label keeps at most half the band; the value takes what is left after it.
    CardRect labelBox = parts.label;
    // The label gets at most half the band; paintCardText returns the width it used.
    labelBox.w = parts.label.w / 2;
    const double labelWidth = paintCardText(p, rectF(labelBox), cell.label, outlined(st.statLabel));
    CardRect valueBox = parts.value;
    // The value box starts valueGap after the label's drawn width and ends at the value part's
    // right edge.
    valueBox.x = parts.label.x + labelWidth + st.valueGap;
    valueBox.w = parts.value.right() - valueBox.x;
    if (i == 0) {
      // With no sharpness, the sharpness cell shows only its icon, band and label.
      if (!s.sharpness) continue;
      // The gauge in a small panel at the end of the band.
      const QSizeF panel = st.gaugePanel;
      // The gauge panel sits at the right end of the value box, centred vertically: a box 24 high
      // and a panel 16 high give a top 4 below the box's.
      const QRectF box(valueBox.right() - panel.width(), valueBox.y + (valueBox.h - panel.height()) / 2,
                       panel.width(), panel.height());
      p.fillRect(box, kit_detail::withAlpha(primary(), 200));
      WeaponGauge::paint(p, box.topLeft() + QPointF(st.gaugeInset, st.gaugeInset), s.sharpnessBase,
                         s.sharpnessMax, s.handicraft, s.sharpnessAdded);
    } else if (i == 1) {
      // A build with no elements shows "-" in place of element values.
      if (s.elements.empty()) {
        paintCardText(p, rectF(valueBox), "-", value);
        continue;
      }
      // Each element: a gap, its icon, its value, a gap; laid from the right.
      const int gap = st.elementGap;
      const int icon = st.elementIcon;
      double right = valueBox.right();
      // Walks the elements in reverse while laying them from the right, so the first element ends
      // up leftmost; each takes a gap, its number, a gap, its 24-unit icon, a gap.
      for (auto it = s.elements.rbegin(); it != s.elements.rend(); ++it) {
        const QString number = QString::number(it->second);
        // A number is cut to the width left in the box, so a long list cannot start before the
        // box's left edge.
        const double w = std::min(cardTextWidth(number, value), right - valueBox.x);
        paintCardText(p, QRectF(right - gap - w, valueBox.y, w, valueBox.h), number, value);
        right -= gap + w;
        drawContainedInBox(p, QRectF(right - icon, valueBox.y + (valueBox.h - icon) / 2, icon, icon),
                           asset(SharedGame::elementIconName(static_cast<int>(it->first), true)));
        right -= icon + gap;
      }
    } else {
      paintCardText(p, rectF(valueBox), cell.value, value);
    }
  }
}

void BuildCard::paintGear(QPainter& p) const {
  const GearColumns columns = gearColumns(blocks_.gear, blocks_.gearColumnsSwapped);
  const CardRect armour = paintCaptioned(p, columns.armour, cardText("loc_qyrn_armors", "防具"), false);
  // The armour column is split into five tile rows, filled from tiles_ 0–4 in order.
  const std::vector<CardRect> rows = gearTiles(armour, 5);
  for (std::size_t i = 0; i < rows.size(); ++i) paintTile(p, rows[i], tiles_[i]);
  const CardRect weapon = paintCaptioned(p, columns.weapon, cardText("loc_qyrn_weapons", "武器"), false);
  // The weapon and talisman columns each hold one tile, tiles_ 5 and 6.
  paintTile(p, gearTiles(weapon, 1).front(), tiles_[5]);
  const CardRect talisman = paintCaptioned(p, columns.talisman, cardText("loc_qyrn_amulets", "护石"), false);
  paintTile(p, gearTiles(talisman, 1).front(), tiles_[6]);
  paintQr(p, columns.qr);
}

void BuildCard::paintTile(QPainter& p, const CardRect& rect, const GearTile& tile) const {
  // The tile's fill uses the same alpha as the captioned panels.
  p.fillRect(rectF(rect), kit_detail::withAlpha(contrast(), kPanelAlpha));
  const TileParts parts = tileParts(rect);
  draw(p, rectF(parts.nameLine), asset("ui/stroke_line_bg"));
  draw(p, rectF(parts.iconBackground), asset("ui/stroke_icon_bg_10", SharedColor::backgroundColor));
  drawContainedInBox(p, rectF(parts.icon), tileIcon(tile.icon));
  const CardTextStyle name = outlined(kBuildCardStyle.tileName);
  paintCardText(p, rectF(parts.name), QString::fromStdString(tile.name), name);
  if (tile.artianBar) {
    if (QWidget* bar = artianBar(tile)) {
      // The bar contained in the left column, from its top left corner.
      const QSizeF size = bar->size();
      // One scale for both axes, the smaller of the two fits, so the bar keeps its shape inside
      // the left column.
      const double scale = std::min(parts.left.w / size.width(), parts.left.h / size.height());
      p.save();
      p.translate(parts.left.x, parts.left.y);
      p.scale(scale, scale);
      // Renders only the bar's children, not its own background, onto the card's painter at the
      // tile's scale.
      bar->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
      p.restore();
    }
  }
  // The tile's lines in one size: names of mixed sizes side by side read as a fault.
  std::vector<std::pair<QString, double>> texts;
  // Gathers the texts of both columns, each with its own text room, so sharedTextSize picks one
  // size for the whole tile.
  for (const auto& [lines, column] :
       {std::pair{&tile.left, &parts.left}, std::pair{&tile.right, &parts.right}}) {
    for (std::size_t i = 0; i < lines->size(); ++i) {
      if ((*lines)[i].kind == TileLine::Kind::blank) continue;
      texts.emplace_back(QString::fromStdString((*lines)[i].text),
                         lineTextRect(lineRect(*column, static_cast<int>(i))).width());
    }
  }
  const qreal textSize =
      sharedTextSize(texts, outlined(kBuildCardStyle.tileLine), kBuildCardStyle.sharedLeastSize);
  for (std::size_t i = 0; i < tile.left.size(); ++i)
    paintLine(p, lineRect(parts.left, static_cast<int>(i)), tile.left[i], textSize);
  for (std::size_t i = 0; i < tile.right.size(); ++i) {
    paintLine(p, lineRect(parts.right, static_cast<int>(i)), tile.right[i], textSize);
  }
}

QWidget* BuildCard::artianBar(const GearTile& tile) const {
  // Built once on the first call and kept; an empty registry slot means no bar, and later calls
  // return the cached bar regardless of the tile passed.
  if (!artianBar_ && ViewRegistry::artianBarSplit) {
    artianBar_.reset(ViewRegistry::artianBarSplit(tile.weaponId, tile.artianIds, nullptr));
    if (artianBar_) {
      // The bar is never shown as a window; it exists only to be rendered onto the card.
      artianBar_->setAttribute(Qt::WA_DontShowOnScreen);
      // Polishing and activating the layout before reading the size hint makes the hint reflect
      // the laid-out cells.
      artianBar_->ensurePolished();
      if (QLayout* layout = artianBar_->layout()) layout->activate();
      const QSize hint = artianBar_->sizeHint();
      if (hint.isValid() && !hint.isEmpty()) artianBar_->resize(hint);
      // A bar with no area is dropped, so the next paint builds it again.
      if (artianBar_->width() <= 0 || artianBar_->height() <= 0) artianBar_.reset();
    }
  }
  return artianBar_.get();
}

void BuildCard::paintQr(QPainter& p, const CardRect& block) const {
  const CardRect inside =
      paintCaptioned(p, block, cardText("loc_qyrn_qr_tab", "扫描二维码可查看、编辑"), true, kQrTabTextRight);
  if (!qr_) return;
  const CardRect box = qrCodeRect(inside);
  // One unit is a box width divided by kQrBox; the quiet margin of kQrQuietMargin units is inset
  // on every side.
  const double unit = box.w / kQrBox;
  const QRectF code = rectF(
      box.inset(kQrQuietMargin * unit, kQrQuietMargin * unit, kQrQuietMargin * unit, kQrQuietMargin * unit));
  // Drawn as a picture of whole-pixel modules at the device's resolution, placed 1:1: modules
  // of even width wherever the card is painted (the preview, a capture at any width).
  const qreal scale = std::sqrt(std::abs(p.deviceTransform().determinant()));
  const int side = std::max(1, qRound(code.width() * scale));
  // The picture is rebuilt only when its pixel size changes, so repeated paints at one size reuse
  // it.
  if (qrImage_.width() != side) {
    QrCodePainter::Style style;
    // No quiet modules in the picture itself, since the margin is already left by the inset above.
    style.quietModules = 0;
    style.icon = AssetImageCache::load(AssetPaths::filePath("game_logo/app-icon.png"));
    style.iconShare = kQrIconShare;
    qrImage_ = QrCodePainter(*qr_, style).toImage(side);
  }
  p.save();
  // Smoothing is off so the modules keep hard edges when the picture is placed.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.drawImage(code, qrImage_);
  p.restore();
}
