/*
 * Builds the widgets of the monster page from MonsterModel's data: the parts, wounds and hit-zone
 * panels, the inflicted-status entries, the ailment buttons and the rows of the chosen ailment's
 * fields. Helpers in the anonymous namespace supply margin-less boxes, auto-sized centred table
 * text, fixed-width tables scaled down by a FitBox, and titled group panels. The public
 * monster_views functions assemble these pieces. The part tables skip null part pointers, and each
 * hit-zone row finds its values through the part's meat id in "monster_meats".
 */
#include "features/wiki/pages/monster/monster_detail_views.h"

#include <QtCore/QSize>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "features/wiki/pages/monster/ailment_button.h"
#include "features/wiki/pages/monster/ailment_field_bar.h"
#include "ui/game/wiki/sheet_table.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/wiki_assets.h"

namespace {

// The monster page's tables: parts, wounds and hit zones, the inflicted statuses, the info mark of
// a tip, and the fields of the chosen ailment.
struct MonsterTablesStyle {
  int panelGap = 4;  // between a panel's blocks
  int minTextPx = tok::textTiny;
  int tipIcon = 16;  // the info mark of a tip
  // The columns of the parts and wounds tables.
  int partColumn = 120;
  int narrowColumn = 60;  // hit points, extract colour, break hit points
  int breakColumn = 150;  // the breakable parts
  int woundColumn = 80;
  int extractSquare = 20;
  // The hit-zone sheet: a column of icon headings over outlined values.
  QSize hitzoneHeading{30, 20};
  int hitzoneIcon = 20;
  int hitzoneCell = 30;
  int hitzoneTextPx = tok::textLarge;
  qreal hitzoneStroke = tok::thickOutline;
  int hitzoneMaxWidth = 400;
  // An inflicted status: its icon beside the name.
  int statusIcon = 24;
  int statusGap = 6;
  qreal captionStroke = tok::thickOutline;  // an outlined caption (an ailment's name, a field's label)
};
constexpr MonsterTablesStyle kMonsterTablesStyle{};

// A field of the chosen ailment: the coloured dot and label, the bar, and the value indented below.
struct AilmentFieldStyle {
  int fieldHeight = 60;
  int fieldDot = 16;
  int fieldLabelGap = 4;
  int valueIndent = 20;
  int valueMinTextPx = tok::textTiny;
};
constexpr AilmentFieldStyle kAilmentFieldStyle{};

// The box's layout has no margins, and the direction picks a vertical or a horizontal box layout.
QWidget* monsterBox(QBoxLayout::Direction direction, int spacing) {
  QWidget* box = kit_detail::plainBox();
  auto* layout = direction == QBoxLayout::TopToBottom ? static_cast<QBoxLayout*>(new QVBoxLayout(box))
                                                      : static_cast<QBoxLayout*>(new QHBoxLayout(box));
  kit_detail::noMargins(layout);
  layout->setSpacing(spacing);
  return box;
}

// A column defaults to the panel gap, and a line defaults to no spacing.
QWidget* monsterColumn(int spacing = kMonsterTablesStyle.panelGap) {
  return monsterBox(QBoxLayout::TopToBottom, spacing);
}

QWidget* monsterLine(int spacing = 0) {
  return monsterBox(QBoxLayout::LeftToRight, spacing);
}

QWidget* tableText(const QString& value, int lines) {
  AutoSizeText::Options o;
  o.style = AppTheme::cur().caption;
  o.minFontSize = kMonsterTablesStyle.minTextPx;
  o.maxLines = std::max(0, lines);
  // A negative line count is raised to 0, the same count the break-HP column passes when its text
  // should wrap freely.
  o.alignment = Qt::AlignCenter;
  o.textAlign = TextAlign::center;
  return new AutoSizeText(value, o);
}

QString joinLines(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  // An empty list gives an empty string.
  return out.join('\n');
}

// A table of fixed-width columns: a header row and then the given rows, scaled down to fit.
QWidget* monsterTable(const std::vector<std::pair<QString, int>>& header,
                      const std::vector<std::vector<QWidget*>>& rows) {
  QWidget* table = monsterColumn(0);
  QWidget* head = monsterLine();
  for (const auto& [caption, width] : header)
    head->layout()->addWidget(SharedGame::buildHeaderCell(caption, width));
  table->layout()->addWidget(head);
  // Each row uses at most as many cells as the header has columns: 6 cells under 5 headers keep
  // the first 5, and a short row leaves the trailing columns empty.
  for (const auto& cells : rows) {
    QWidget* line = monsterLine();
    for (std::size_t c = 0; c < cells.size() && c < header.size(); ++c)
      line->layout()->addWidget(SharedGame::buildCell(cells[c], header[c].second));
    table->layout()->addWidget(line);
  }
  // The FitBox is set to scale-down mode and aligns the table to the top left.
  return new FitBox(table, FitBox::Mode::scaleDown, Qt::AlignLeft | Qt::AlignTop);
}

QWidget* monsterPanel(const QString& caption, const std::vector<QWidget*>& children) {
  QWidget* body = monsterColumn();
  // Null children are skipped, so callers can pass optional widgets.
  for (QWidget* child : children)
    if (child != nullptr) body->layout()->addWidget(child);
  return SharedGame::buildGroupPanel(SharedGame::buildGroupTitle(caption), body);
}

QWidget* extractSquare(std::int64_t extract) {
  const auto& colours = palette::extractColours;
  auto* square = new QLabel();
  square->setFixedSize(kMonsterTablesStyle.extractSquare, kMonsterTablesStyle.extractSquare);
  // An extract value outside 0..4 falls back to the first colour: −1 and 7 both show colours[0].
  const QColor fill = extract >= 0 && extract < 5 ? colours[static_cast<std::size_t>(extract)] : colours[0];
  square->setStyleSheet(QStringLiteral("background:%1;border:1px solid %2;")
                            .arg(fill.name(), SharedColor::primaryColor.name()));
  return square;
}

// Builds a header row of icon columns, then one row per part. Each row's values come from the meat
// row whose id is in the part's `meatColumn` field; a missing or non-integer id passes null to
// hitzoneValues.
QWidget* hitzoneSheet(const std::vector<const DataTDRow*>& parts, std::string_view meatColumn) {
  // The columns are headed by icons only: a press on one names it.
  struct Column {
    const char* icon;
    const char* nameKey;
    const char* name;
  };
  static const std::array<Column, 9> columns = {{
      {"img_icon_item/img_icon_item_128", "loc_qyrn_hitzone_slash", "斩"},
      {"img_icon_item/img_icon_item_133", "loc_qyrn_hitzone_blow", "打"},
      {"img_icon_item/img_icon_item_33", "loc_qyrn_hitzone_shot", "弹"},
      {"img_icon_misc/img_icon_misc_141", "loc_qyrn_ele_fire", "火属性"},
      {"img_icon_misc/img_icon_misc_142", "loc_qyrn_ele_water", "水属性"},
      {"img_icon_misc/img_icon_misc_143", "loc_qyrn_ele_thunder", "雷属性"},
      {"img_icon_misc/img_icon_misc_144", "loc_qyrn_ele_ice", "冰属性"},
      {"img_icon_misc/img_icon_misc_145", "loc_qyrn_ele_dragon", "龙属性"},
      {"img_icon_misc/img_icon_misc_149", "loc_qyrn_stun", "昏厥"},
  }};
  const MonsterTablesStyle& st = kMonsterTablesStyle;
  std::vector<QWidget*> rows;
  std::vector<QWidget*> header;
  for (const Column& column : columns) {
    QWidget* holder = monsterLine();
    holder->setFixedSize(st.hitzoneHeading);
    QWidget* image = shared_wiki_widgets::getAssetImage(QString::fromLatin1(column.icon));
    image->setFixedSize(st.hitzoneIcon, st.hitzoneIcon);
    holder->layout()->addWidget(image);
    // Centres the 20-pixel icon in its 30×20 holder.
    qobject_cast<QHBoxLayout*>(holder->layout())->setAlignment(image, Qt::AlignCenter);
    const QString name = monster_views::text(column.nameKey, column.name);
    QWidget* named = SharedGame::buildTooltip(holder, name);
    named->setAccessibleName(name);
    named->setObjectName(QStringLiteral("hitzoneColumn"));
    // The tooltip wrapper is fixed to the holder's size so every heading cell has the same width.
    named->setFixedSize(st.hitzoneHeading);
    header.push_back(named);
  }
  rows.push_back(SheetRow::build(header));
  for (const DataTDRow* part : parts) {
    const TdValue* idCell = part->getField(meatColumn);
    const auto* meatId = idCell == nullptr ? nullptr : std::get_if<std::int64_t>(idCell);
    const auto values = MonsterModel::hitzoneValues(
        meatId == nullptr ? nullptr : Cache::getTableRowByIDSafely("monster_meats", *meatId));
    std::vector<QWidget*> cells;
    for (std::size_t c = 0; c < values.size(); ++c) {
      OutlinedText::Options o;
      o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
      o.maxLines = 2;
      o.strokeColor = SharedColor::primaryColor;
      o.strokeWidth = st.hitzoneStroke;
      // A missing value is styled as −1 and shown as empty text.
      const auto style = MonsterModel::meatStyle(static_cast<int>(c), values[c].value_or(-1));
      o.style.color = QColor(static_cast<QRgb>(style.colour));
      o.style.size = st.hitzoneTextPx;
      o.style.weight = style.weight;
      auto* cell = new OutlinedText(values[c] ? QString::number(*values[c]) : QString(), o);
      // Every value cell has the same fixed width, so the values line up under their 30-wide
      // headings.
      cell->setFixedWidth(st.hitzoneCell);
      cells.push_back(cell);
    }
    rows.push_back(SheetRow::build(
        cells, SheetRow::buildCommonRowHeader(QString::fromStdString(MonsterModel::partName(*part)))));
  }
  // The sheet is capped at the style's maximum width.
  return new SheetTable(rows, st.hitzoneMaxWidth);
}

}  // namespace

namespace monster_views {

QWidget* infoTip(const QString& html) {
  // A tip carries a primary-coloured info mark beside its text.
  return SharedGame::buildTips(
      html, new StandardIconView(StandardIcon::info, kMonsterTablesStyle.tipIcon, SharedColor::primaryColor));
}

QString text(const char* key, const char* def) {
  // Returns the localised text for `key`, or `def` when the tables lack it.
  return QString::fromStdString(Local::tr(key, {.def = def}));
}

QWidget* partsPanel(const std::vector<DataTDRow*>& parts) {
  const MonsterTablesStyle& st = kMonsterTablesStyle;
  std::vector<std::vector<QWidget*>> rows;
  for (const DataTDRow* part : parts) {
    if (part == nullptr) continue;
    const MonsterModel::PartCells cells = MonsterModel::partCells(*part);
    // Line limits follow the content: the name gets 2 lines, the hit points one per entry, and the
    // breaks two per entry, so 3 breakable parts allow 6 lines.
    rows.push_back({tableText(QString::fromStdString(cells.name), 2),
                    tableText(joinLines(cells.hp), static_cast<int>(cells.hp.size())),
                    extractSquare(cells.extract),
                    tableText(joinLines(cells.breaks), 2 * static_cast<int>(cells.breaks.size())),
                    // Hit points with a damage kind's name need more than the narrow column's
                    // line: they wrap between words, as many lines as they take.
                    tableText(joinLines(cells.breakHp), 0)});
  }
  return monsterPanel(text("loc_qyrn_monster_parts", "部位"),
                      {monsterTable({{text("loc_qyrn_monster_parts", "部位"), st.partColumn},
                                     {text("loc_qyrn_part_hp", "部位HP"), st.narrowColumn},
                                     {text("loc_qyrn_extract_color", "精华颜色"), st.narrowColumn},
                                     {text("loc_qyrn_breakable", "可破坏"), st.breakColumn},
                                     {text("loc_qyrn_break_part_hp", "破坏HP"), st.narrowColumn}},
                                    rows)});
}

QWidget* woundsPanel(const std::vector<DataTDRow*>& parts) {
  const MonsterTablesStyle& st = kMonsterTablesStyle;
  std::vector<std::vector<QWidget*>> rows;
  for (const DataTDRow* part : parts) {
    if (part == nullptr) continue;
    const auto wound = MonsterModel::woundRow(*part);
    // Parts without a wound row are left out of the table.
    if (!wound) continue;
    std::vector<QWidget*> cells;
    // Every wound cell allows 2 lines. Extra cells beyond the five headers are dropped by
    // monsterTable.
    for (const std::string& cell : *wound) cells.push_back(tableText(QString::fromStdString(cell), 2));
    rows.push_back(cells);
  }
  return monsterPanel(text("loc_qyrn_monster_scars", "伤口"),
                      {monsterTable({{text("loc_qyrn_monster_parts", "部位"), st.partColumn},
                                     {text("loc_qyrn_scar_count", "伤口总数"), st.woundColumn},
                                     {text("loc_qyrn_scar_open_need_hp", "绽伤所需HP"), st.woundColumn},
                                     {text("loc_qyrn_scar_need_hp", "伤口所需HP"), st.woundColumn},
                                     {text("loc_qyrn_scar_break_hp", "伤痕所需HP"), st.woundColumn}},
                                    rows),
                       infoTip(QString::fromStdString(Local::tr("BasicTutorial_CP_152")))});
}

QWidget* hitzonePanel(const std::vector<DataTDRow*>& parts) {
  std::vector<QWidget*> children = {
      infoTip(text("loc_qyrn_meat_info", "肉质数字越大表示武器打击的效果就越好"))};
  // Each hit-zone group adds a subheading and its sheet, between the opening and the closing tip.
  for (const MonsterModel::HitzoneGroup& group : MonsterModel::hitzoneGroups(parts)) {
    children.push_back(shared_wiki_widgets::buildWikiSubGroupWidget(
        QString::fromStdString(Local::tr(group.key, {.def = group.def}))));
    children.push_back(hitzoneSheet(group.parts, group.meatColumn));
  }
  children.push_back(infoTip(QString::fromStdString(Local::tr("BasicTutorial_CP_151"))));
  return monsterPanel(text("loc_qyrn_monster_meats", "肉质"), children);
}

QWidget* statusEntry(const MonsterModel::StatusEntry& entry) {
  const MonsterTablesStyle& st = kMonsterTablesStyle;
  QWidget* header = monsterLine(st.statusGap);
  // Status icons are looked up under "img_icon_misc/" followed by the entry's icon name.
  QWidget* icon = shared_wiki_widgets::getAssetImage(QString::fromStdString("img_icon_misc/" + entry.icon));
  icon->setFixedSize(st.statusIcon, st.statusIcon);
  header->layout()->addWidget(icon);
  header->layout()->addWidget(
      shared_wiki_widgets::buildCommonText(QString::fromStdString(Local::tr(entry.nameKey)),
                                           AppTheme::cur().name.withColor(SharedColor::contrastColor)));
  // The stretch keeps the icon and the name at the left of the header.
  qobject_cast<QHBoxLayout*>(header->layout())->addStretch(1);
  QWidget* panel = SharedGame::buildGroupPanel(
      header, SharedGame::buildRubyText(QString::fromStdString(Local::tr(entry.expKey))));
  panel->setObjectName("statusEntry");
  return panel;
}

QWidget* ailmentButton(int index, const AssetImageRef& icon, const QString& name, int stars, FlowState& flow,
                       std::function<int()> selected, std::function<void()> onTap) {
  auto* tap =
      new TapArea(new AilmentButton(index, icon, name, stars, flow, std::move(selected)), std::move(onTap));
  tap->setObjectName(QStringLiteral("ailment%1").arg(index));
  return tap;
}

OutlinedText* outlinedCaption(const QString& text) {
  OutlinedText::Options o;
  o.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  o.style = AppTheme::cur().caption;
  o.style.color = SharedColor::contrastColor;
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = kMonsterTablesStyle.captionStroke;
  return new OutlinedText(text, o);
}

QWidget* fieldRow(const MonsterModel::FieldRow& row, const QString& label) {
  const AilmentFieldStyle& st = kAilmentFieldStyle;
  QWidget* box = monsterColumn(0);
  box->setFixedHeight(st.fieldHeight);
  auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
  const QColor colour(static_cast<QRgb>(row.colour));

  QWidget* top = monsterLine(st.fieldLabelGap);
  auto* dot = new QLabel();
  dot->setFixedSize(st.fieldDot, st.fieldDot);
  // A radius of half the 16-pixel side makes the dot a circle in the row's colour.
  dot->setStyleSheet(
      QStringLiteral("background:%1;border-radius:%2px;").arg(colour.name()).arg(st.fieldDot / 2));
  top->layout()->addWidget(dot);
  top->layout()->addWidget(outlinedCaption(label));
  qobject_cast<QHBoxLayout*>(top->layout())->addStretch(1);

  QWidget* value = monsterLine();
  value->setContentsMargins(st.valueIndent, 0, 0, 0);
  AutoSizeText::Options t;
  t.style = AppTheme::cur().caption;
  t.minFontSize = st.valueMinTextPx;
  t.maxLines = 1;
  // The no-effect text is shown only when the value is empty and the bar has no parts; empty text
  // with a non-empty bar stays blank.
  const QString shown = row.text.empty() && row.barParts == 0 ? text("loc_qyrn_no_effect", "无效")
                                                              : QString::fromStdString(row.text);
  value->layout()->addWidget(new AutoSizeText(shown, t));

  layout->addWidget(top);
  // The two stretches centre the bar between the label and the value within the fixed 60-pixel
  // height.
  layout->addStretch(1);
  layout->addWidget(new AilmentFieldBar(row.barParts, colour));
  layout->addStretch(1);
  layout->addWidget(value);
  return box;
}

}  // namespace monster_views
