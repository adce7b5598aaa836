/*
 * Builds the collection facility's end-drawer page. buildRows adds the caption, then a group with
 * one tagged card per "collectionitemdata" row, each card an item over a table of counts per level
 * column and time of day. Next come a rates table of result types against star ratings and one
 * tagged bonus panel per result type and time of day. The tables are wrapped in MinWidthFit at
 * their own preferred width, so a narrow drawer scales them down instead of squeezing them.
 */
#include "features/wiki/pages/facility/page_end_drawer_collect_items.h"

#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/collection_tables.h"
#include "domain/wiki/pages/facility_rows.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "features/wiki/pages/facility/min_width_fit.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The collection tables: an item over its table of counts and rates, and a bonus panel's title.
struct CollectTableStyle {
  int headerColumn = 105;
  int countCell = 60;
  int rateCell = 80;
  QMargins collectPadding{0, 0, 0, 4};  // around an item and its table
  int collectGap = 2;                   // between the item and its table
  int panelTitleTextPx = tok::textTitle;
  int panelTitleWeight = 700;
};
constexpr CollectTableStyle kCollectTableStyle{};

// Item table rows 1 to 3 read these columns in order, at index r - 1. Each holds a list of levels
// indexed by time of day.
constexpr const char* kLevelColumns[] = {"_FertilityLevel", "_RuinLevel", "_AbnormalLevel"};

using wiki_detail::qs;

// A table drawn at its own width, scaled down in less room.
QWidget* fitted(QWidget* table) {
  return new MinWidthFit(table, table->sizeHint().width());
}

// A 4×4 grid. Column 0 holds headers: the NPC star caption in row 0, then result types[r - 1]. Row
// 0 holds star widgets for columns 1 to 3. Each other cell shows rateText(r - 1, c).
QWidget* ratesTable() {
  const CollectTableStyle& st = kCollectTableStyle;
  QWidget* table = SharedGame::buildSimpleTable(4, 4, [&](int r, int c) -> SimpleCell {
    if (c == 0) {
      const std::string text = r == 0 ? Local::tr("loc_qyrn_collect_result_npc_stars", {.def = "NPC采集星级"})
                                      : Local::getCollectResultName(CollectionTables::resultTypes[r - 1]);
      return SharedGame::buildHeaderCell(qs(text), st.headerColumn);
    }
    if (r == 0) {
      QWidget* stars = shared_wiki_widgets::buildWikiStars(3, c, palette::starPale);
      QWidget* centred = kit_detail::plainBox();
      auto* layout = new QVBoxLayout(centred);
      kit_detail::noMargins(layout);
      layout->addWidget(stars, 0, Qt::AlignCenter);
      return SharedGame::buildCell(centred, st.rateCell);
    }
    return SharedGame::buildCell(
        PageEndDrawerFacility::primaryText(qs(CollectionTables::rateText(r - 1, c)),
                                           st::facilityRows.valueTextPx, st::facilityRows.valueWeight),
        st.rateCell);
  });
  return fitted(table);
}

// `o` indexes the result types and `t` the time of day, giving titles of the form "result - time".
// Each bonus is an item entry with its count on the icon and its percent as the rate.
QWidget* bonusPanel(int o, int t) {
  const std::int64_t outcome = CollectionTables::resultTypes[static_cast<std::size_t>(o)];
  const QString title = qs(Local::getCollectResultName(outcome) + " - " + CollectionTables::timeOfDayName(t));
  QWidget* body = kit_detail::plainBox();
  auto* column = new QVBoxLayout(body);
  kit_detail::flush(column);
  for (const CollectionBonus& bonus : CollectionTables::bonus(outcome, t)) {
    RelatedEntryOptions entry;
    entry.iconNum = QString::number(bonus.count);
    entry.value = SharedGame::buildRate(static_cast<int>(bonus.percent));
    column->addWidget(SharedGame::buildRelatedEntry(bonus.itemId, "itemdata", entry));
  }
  return SharedGame::buildGroupPanel(
      PageEndDrawerFacility::primaryText(title, kCollectTableStyle.panelTitleTextPx,
                                         kCollectTableStyle.panelTitleWeight),
      body);
}

}  // namespace

PageEndDrawerCollectItems::PageEndDrawerCollectItems(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::collectItems, highlight, "img_icon_item/img_icon_item_281",
                            &buildRows, parent) {}

// A 4×6 grid. Column 0 shows headers[r], and row 0 shows the time-of-day names for columns 1 to 5.
// Cell (r, c) reads entry c - 1 of column kLevelColumns[r - 1]; for example, (2, 1) reads
// "_RuinLevel"[0]. A missing entry shows "-", and any other entry shows countText for the row's
// "_NumType" and that level.
QWidget* PageEndDrawerCollectItems::buildCollectItemsItem(const DataTDRow& row) {
  const CollectTableStyle& st = kCollectTableStyle;
  const std::int64_t numType = cellInt(row, "_NumType");
  const std::vector<std::string>& headers = CollectionTables::headers();
  QWidget* table = SharedGame::buildSimpleTable(4, 6, [&](int r, int c) -> SimpleCell {
    if (c == 0) return SharedGame::buildHeaderCell(qs(headers[static_cast<std::size_t>(r)]), st.headerColumn);
    if (r == 0) return SharedGame::buildHeaderCell(qs(CollectionTables::timeOfDayName(c - 1)));
    const std::optional<std::int64_t> level =
        intAt(cellIntList(row, kLevelColumns[r - 1]), static_cast<std::size_t>(c - 1));
    const std::string text = level ? CollectionTables::countText(numType, *level) : "-";
    return SharedGame::buildCell(PageEndDrawerFacility::primaryText(qs(text), st::facilityRows.valueTextPx,
                                                                    st::facilityRows.valueWeight),
                                 st.countCell);
  });
  QWidget* box = kit_detail::plainBox();
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(st.collectPadding);
  column->setSpacing(st.collectGap);
  // The item entry sits above its table. The table is wrapped so that it scales instead of
  // wrapping in a narrow drawer.
  column->addWidget(SharedGame::buildRelatedEntry(cellInt(row, "item_id"), "itemdata", {}));
  column->addWidget(fitted(table));
  return box;
}

// Rows go in page order: caption, normal rewards, bonus success rates, bonus rewards.
void PageEndDrawerCollectItems::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  list.addRow(page.captionSection());

  std::vector<QWidget*> materials;
  for (const DataTDRow* row : Cache::getTableRows("collectionitemdata")) {
    // Each card is tagged with its row's id, so the page can relate a highlight id to that card.
    materials.push_back(page.tagged(list, buildCollectItemsItem(*row), rowIntId(*row)));
  }
  list.addRow(page.group(Local::tr("loc_qyrn_collection_normal_rewards", {.def = "素材采集委托一般奖励"}),
                         materials, "build_group_with_collect_normal_rewards"));

  list.addRow(page.group(Local::tr("loc_qyrn_collection_bonus_rewards_rate", {.def = "采集额外奖励成功概率"}),
                         {ratesTable()}, "build_group_with_collect_bonus_rewards_rate"));

  std::vector<QWidget*> panels;
  // Panels are added result type first, then each time of day. Each is tagged with panelTag(o, t)
  // so that it can be reached by that key.
  for (int o = 0; o < static_cast<int>(CollectionTables::resultTypes.size()); ++o) {
    for (int t = 0; t < CollectionTables::kTimesOfDay; ++t) {
      panels.push_back(page.tagged(list, bonusPanel(o, t), CollectionTables::panelTag(o, t)));
    }
  }
  list.addRow(page.group(Local::tr("loc_qyrn_collection_bonus_rewards", {.def = "素材采集委托额外奖励"}),
                         panels, "build_group_with_collect_bonus_rewards"));
}

#include "moc_page_end_drawer_collect_items.cpp"
