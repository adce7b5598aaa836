/*
 * Builds the defence-and-resistance line of a list card. Values come from ResistDefenceValues
 * through the two accessors chosen at construction. Each value is laid out as an icon over a
 * number in a fixed-width column, and each column is wrapped in a tooltip that names it. The
 * default pair reads an armour piece's own fields, while armorseries swaps in the series totals.
 */
#include "features/wiki/views/attr_armor_resist_defence.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <utility>

#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/values/weapon_stat_values.h"
#include "features/wiki/views/attr_chips.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// A list card's defence and resistances: a number under each resistance's icon.
struct ArmorResistStyle {
  // Sizes in pixels: the icon square, the defence column and each resistance column, plus the size
  // and weight of the number's type.
  int resistIcon = 24;
  int defenceColumn = 32;
  int resistColumn = 24;
  int resistTextPx = tok::textBody;
  int resistWeight = 600;
};
constexpr ArmorResistStyle kArmorResistStyle{};

// Forces `icon` to the resist icon size, whatever size it came in, and stacks it above its number.
// The number is outlined text with no stroke. The column is fixed to `width`: defence passes 32
// and each resistance 24.
QWidget* iconOverNumber(QWidget* icon, std::int64_t number, int width) {
  auto* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  icon->setFixedSize(kArmorResistStyle.resistIcon, kArmorResistStyle.resistIcon);
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  OutlinedText::Options o;
  o.style = AppTheme::cur()
                .body.withSize(kArmorResistStyle.resistTextPx)
                .withWeight(kArmorResistStyle.resistWeight)
                .withColor(SharedColor::primaryColor);
  o.strokeWidth = 0;
  o.alignment = Qt::AlignCenter;
  auto* text = shared_widgets::buildOutlinedText(QString::number(number), o);
  layout->addWidget(text);
  column->setFixedWidth(width);
  return column;
}

}  // namespace

AttrArmorResistDefence::AttrArmorResistDefence()
    : AttrArmorResistDefence(&ArmorRow::resist, &ArmorRow::defence) {}

AttrArmorResistDefence::AttrArmorResistDefence(ResistAt resist, DefenceOf defence)
    : resistAt(std::move(resist)), defenceOf(std::move(defence)) {}

AttrArmorResistDefence AttrArmorResistDefence::armorseries() {
  return AttrArmorResistDefence(&ResistDefenceValues::seriesResist, &ResistDefenceValues::seriesDefence);
}

QWidget* AttrArmorResistDefence::widgetBuilder(const EntryRow& row) const {
  const ResistDefence values = ResistDefenceValues::of(row.table(), resistAt, defenceOf);
  auto* line = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(line);
  kit_detail::flush(layout);
  // Each column is headed by an icon only: a press on it names the column.
  const auto named = [](QWidget* column, const char* key, const char* def) {
    const QString name = QString::fromStdString(Local::tr(key, {.def = def}));
    QWidget* tip = SharedGame::buildTooltip(column, name);
    tip->setAccessibleName(name);
    return tip;
  };
  layout->addWidget(named(iconOverNumber(SharedGame::getGameIcon(static_cast<int>(StatIcon::defence)),
                                         values.defence, kArmorResistStyle.defenceColumn),
                          "loc_qyrn_defence", "防御力"));
  // Localisation keys with fallback text, in the same order as values.resist. The modulo on lookup
  // means an index past five repeats the names instead of reading past the array.
  static const std::array<std::pair<const char*, const char*>, 5> resistNames = {{
      {"loc_qyrn_fire_res", "火耐性"},
      {"loc_qyrn_water_res", "水耐性"},
      {"loc_qyrn_thunder_res", "雷耐性"},
      {"loc_qyrn_ice_res", "冰耐性"},
      {"loc_qyrn_dragon_res", "龙耐性"},
  }};
  for (std::size_t i = 0; i < values.resist.size(); ++i) {
    // Every resistance uses the same icon picture, tinted by multiplying with its colour from
    // kResistTints at the same index.
    QWidget* icon = SharedImage::getAssetImage(
        SharedGame::getGameIconName(static_cast<int>(StatIcon::resist)),
        QColor::fromRgba(ResistDefenceValues::kResistTints[i]), TintMode::multiply);
    const auto& [key, def] = resistNames[i % resistNames.size()];
    layout->addWidget(
        named(iconOverNumber(icon, values.resist[i], kArmorResistStyle.resistColumn), key, def));
  }
  // The stretch takes any width left over after the six columns, so the columns stay packed at the
  // start.
  layout->addStretch(1);
  return line;
}
