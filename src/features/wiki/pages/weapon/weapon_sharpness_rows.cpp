/*
 * Builds a weapon page's sharpness rows: a gauge row, and a skill-setting row holding the
 * hit-count table and the handicraft slider. The gauge, the table and the skill label are
 * FlowWidgets on the delegate's sharpnessFlow, and each one reads delegate.handicraftLevel when it
 * is rebuilt. The slider sits outside those regions and writes the level through
 * setHandicraftLevel, so a rebuild never replaces it.
 */
#include "features/wiki/pages/weapon/weapon_sharpness_rows.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QSlider>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <string>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/wiki/pages/weapon/sharpness_cells.h"
#include "domain/wiki/pages/weapon/slider_stops.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/pages/weapon/weapon_slider_row.h"
#include "features/wiki/pages/weapon/weapons_detail_delegate.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/widgets/gear/weapon_gauge.h"
#include "ui/game/wiki/sheet_table.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/nav.h"

using equipment_rows::text;

namespace {

// The sharpness rows: the gauge on its band, the table of colours with their hit counts, the
// handicraft setting.
struct WeaponSharpnessStyle {
  QMargins gaugePadding{0, tok::gap, 0, tok::gap};  // around the sharpness gauge on its band
  qreal sharpnessTableWidth = 220;
  QSize sharpnessHeaderCell{30, 20};  // a colour's cell; the hit count under it is as wide
  QSize sharpnessPicture{24, 20};     // the colour's gauge picture in that cell
  qreal hitsStroke = tok::thickOutline;
  QMargins sharpnessTablePadding{tok::gapSmall, 0, tok::gapSmall, 0};
  int settingGap = 2;  // between the table and the skill's slider
  int handicraftTextPx = tok::textBody;
  int handicraftIcon = 20;
};
constexpr WeaponSharpnessStyle kWeaponSharpnessStyle{};

// One picture per sharpness colour, in the same order as the seven counts that SharpnessCells::at
// returns, so table column i pairs image i with count i.
constexpr std::array<const char*, 7> kGaugeImages = {
    "gameui/gauge_red",  "gameui/gauge_orange", "gameui/gauge_yellow", "gameui/gauge_green",
    "gameui/gauge_blue", "gameui/gauge_white",  "gameui/gauge_purple"};

// The gauge draws the base, skilled and added sharpness at the delegate's handicraft level. It
// sits centred on a dangerWash band with gaugePadding above and below.
QWidget* gaugeRow(const WeaponsDetailDelegate& delegate, const DataTDRow& row) {
  const TdIntList& base = WeaponRow::sharpnessBase(row);
  auto* gauge = new WeaponGauge(base, WeaponRow::sharpnessSkilled(row), delegate.handicraftLevel,
                                WeaponRow::sharpnessAdded(row));
  gauge->setObjectName("sharpnessGauge");
  // The gauge is fixed at its size hint so the centring layout keeps it at its drawn size instead
  // of stretching it across the band.
  gauge->setFixedSize(gauge->sizeHint());
  QWidget* band = new QWidget();
  band->setAutoFillBackground(true);
  QPalette palette = band->palette();
  palette.setColor(QPalette::Window, palette::dangerWash);
  band->setPalette(palette);
  auto* layout = new QHBoxLayout(band);
  layout->setContentsMargins(kWeaponSharpnessStyle.gaugePadding);
  layout->addWidget(gauge, 0, Qt::AlignCenter);
  // A zero-width space before the suffix: a caption too long for its cell breaks there, not
  // inside the number.
  return equipment_rows::viewRow(
      text("loc_qyrn_kireaji", "锋利度") + QChar(0x200B) +
          QString::fromStdString(SharpnessCells::captionSuffix(delegate.handicraftLevel)),
      band);
}

QWidget* headerCell(const char* image) {
  QWidget* cell = kit_detail::plainBox();
  cell->setFixedSize(kWeaponSharpnessStyle.sharpnessHeaderCell);
  auto* layout = new QHBoxLayout(cell);
  kit_detail::noMargins(layout);
  QWidget* picture =
      shared_wiki_widgets::getAssetImage(QString::fromLatin1(image), std::nullopt, ImageFit::contain);
  picture->setFixedSize(kWeaponSharpnessStyle.sharpnessPicture);
  layout->addWidget(picture, 0, Qt::AlignCenter);
  return cell;
}

QWidget* sharpnessTable(const WeaponsDetailDelegate& delegate, const DataTDRow& row) {
  std::vector<QWidget*> header;
  std::vector<QWidget*> values;
  // Hit counts per colour at the current handicraft level, recomputed on each sharpnessFlow
  // rebuild.
  const std::array<std::int64_t, 7> hits = SharpnessCells::at(row, delegate.handicraftLevel);
  OutlinedText::Options outline;
  outline.maxLines = 2;
  outline.strokeWidth = kWeaponSharpnessStyle.hitsStroke;
  outline.strokeColor = SharedColor::primaryColor;
  outline.style = AppTheme::cur().caption.withColor(SharedColor::contrastColor);
  outline.textAlign = TextAlign::center;
  // Both rows get one cell per colour, and each count is fixed to the header cell's width so every
  // count sits under its colour.
  for (std::size_t i = 0; i < hits.size(); ++i) {
    header.push_back(headerCell(kGaugeImages[i]));
    QWidget* value = shared_widgets::buildOutlinedText(QString::number(hits[i]), outline);
    value->setObjectName("sharpnessHits");
    value->setFixedWidth(kWeaponSharpnessStyle.sharpnessHeaderCell.width());
    values.push_back(value);
  }
  // Two sheet rows, pictures over counts, laid out in a table sharpnessTableWidth wide.
  auto* table = new SheetTable({SheetRow::build(header, kit_detail::plainBox(), false),
                                SheetRow::build(values, kit_detail::plainBox(), false)},
                               kWeaponSharpnessStyle.sharpnessTableWidth);
  QWidget* inset = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(inset);
  layout->setContentsMargins(kWeaponSharpnessStyle.sharpnessTablePadding);
  layout->addWidget(table);
  return inset;
}

// The skill's name and the level, a link to the skill's page.
QWidget* handicraftLabel(std::int64_t level) {
  // Shows the skill's name, a space and the level as given, for example the name followed by " 3"
  // at level 3. Tapping opens the skill's common-data page.
  TappableTextOptions options;
  options.fontsize = kWeaponSharpnessStyle.handicraftTextPx;
  options.color = SharedColor::primaryColor;
  QWidget* label = SharedGame::buildTappableText(
      QString::fromStdString(Local::getSkillName(weapon_views::kHandicraftSkillId)) + " " +
          QString::number(level),
      options);
  label->setObjectName("handicraftLevel");
  QWidget* link = new TapArea(label, [] {
    Nav::navigate("app://enddrawer/detail/skillcommondata?id=" +
                  std::to_string(weapon_views::kHandicraftSkillId));
  });
  return link;
}

QWidget* handicraftIcon() {
  // Without the skill's row in the cache, the generic skill icon is used instead of the row's own
  // icon.
  const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", weapon_views::kHandicraftSkillId);
  QWidget* icon = skill != nullptr ? shared_wiki_widgets::assetRefImage(SkillRow::icon(*skill))
                                   : shared_wiki_widgets::buildSkillIcon();
  icon->setFixedSize(kWeaponSharpnessStyle.handicraftIcon, kWeaponSharpnessStyle.handicraftIcon);
  return icon;
}

}  // namespace

namespace weapon_views {

std::vector<QWidget*> buildSharpnessRows(WeaponsDetailDelegate& delegate,
                                         std::shared_ptr<const DataTDRow> row) {
  // The region builders and the slider handler keep this pointer, so the delegate must outlive
  // these widgets.
  WeaponsDetailDelegate* owner = &delegate;
  auto* gauge = new FlowWidget(&delegate.sharpnessFlow, [owner, row](FlowWidget&) {
    return detail_blocks::guarded("sharpness gauge", [&] { return gaugeRow(*owner, *row); });
  });
  gauge->setObjectName("sharpnessGaugeRegion");

  auto* table = new FlowWidget(&delegate.sharpnessFlow, [owner, row](FlowWidget&) {
    return detail_blocks::guarded("sharpness table", [&] { return sharpnessTable(*owner, *row); });
  });
  table->setObjectName("sharpnessTableRegion");
  // Captures only the delegate, because the label depends only on handicraftLevel and not on the
  // weapon row.
  auto* label = new FlowWidget(&delegate.sharpnessFlow,
                               [owner](FlowWidget&) { return handicraftLabel(owner->handicraftLevel); });
  label->setObjectName("handicraftLabelRegion");
  // The slider's initial position is the current level itself, and each position is mapped back to
  // a level through slider_stops::handicraftLevel before it is stored.
  QSlider* slider = buildSlider(
      slider_stops::kHandicraftMax, static_cast<int>(delegate.handicraftLevel),
      [owner](int position) { owner->setHandicraftLevel(slider_stops::handicraftLevel(position)); }, true);
  slider->setObjectName("handicraftSlider");

  QWidget* setting = kit_detail::plainBox();
  auto* column = new QVBoxLayout(setting);
  kit_detail::noMargins(column);
  column->setSpacing(kWeaponSharpnessStyle.settingGap);
  column->addWidget(table);
  column->addWidget(buildSliderRow({handicraftIcon(), label}, slider));
  // Two rows: the gauge under its caption, then the table and slider under the skill-setting
  // caption.
  return {gauge, equipment_rows::viewRow(text("loc_qyrn_skills_setting", "技能设置"), setting)};
}

}  // namespace weapon_views
