/*
 * Builds the moriver drawer page: the caption section, then one collapse group per entry of
 * kMoriverGroups, in array order. Each group holds every row of its table, shown as an item entry
 * with a count on its icon and a chance. Rows are tagged through moriverTag(table, id), so a
 * single highlight number can point into any of the three tables. The three tables stay apart only
 * while their ids stay below 100.
 */
#include "features/wiki/pages/facility/page_end_drawer_moriver.h"

#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/facility_rows.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"

namespace {

// Maps each trading table to the localization key and default text of its group title, and to the
// key passed to the collapse group.
struct MoriverGroupText {
  MoriverTable table;
  const char* titleKey;
  const char* titleDefault;
  const char* key;
};

constexpr MoriverGroupText kMoriverGroups[] = {
    {MoriverTable::sharing, "loc_qyrn_moriver_sharing_items", "森狸人分享",
     "build_group_with_moriver_items_sharing"},
    {MoriverTable::require, "loc_qyrn_moriver_requiring_items", "森狸人需求物品",
     "build_group_with_moriver_items_require"},
    {MoriverTable::reward, "loc_qyrn_moriver_rewarding_items", "森狸人兑换物品",
     "build_group_with_moriver_items_reward"},
};

}  // namespace

PageEndDrawerMoriver::PageEndDrawerMoriver(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::moriverItems, highlight, "img_icon_item/img_icon_item_252",
                            &buildRows, parent) {}

QWidget* PageEndDrawerMoriver::buildMoriverItem(const DataTDRow& row) {
  RelatedEntryOptions entry;
  // The count drawn on the icon comes from "_ItemNum", and the chance from "_Rate" narrowed to
  // int.
  entry.iconNum = QString::number(cellInt(row, "_ItemNum"));
  entry.value = SharedGame::buildRate(static_cast<int>(cellInt(row, "_Rate")));
  return SharedGame::buildRelatedEntry(cellInt(row, "item_id"), "itemdata", entry);
}

void PageEndDrawerMoriver::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  list.addRow(page.captionSection());
  // One flag covers all three tables, so a body build logs at most one warning however many ids
  // reach 100. A later rebuild, such as after a group toggle, can log it again.
  bool warned = false;
  for (const MoriverGroupText& text : kMoriverGroups) {
    std::vector<QWidget*> rows;
    for (const DataTDRow* row : Cache::getTableRows(moriverTableName(text.table))) {
      const std::int64_t id = rowIntId(*row);
      // Links and recorded addresses rely on these tags, so they stay as they are; an id of 100 or
      // more would share its tag with a row of the next table.
      if (id >= 100 && !warned) {
        Logger::get("wiki.facility")
            .warning("moriver: row id " + std::to_string(id) + " of " + moriverTableName(text.table) +
                     " collides with the next table's tags");
        warned = true;
      }
      rows.push_back(page.tagged(list, buildMoriverItem(*row), moriverTag(text.table, id)));
    }
    // The title falls back to the group's default text when the key has no translation.
    list.addRow(page.group(Local::tr(text.titleKey, {.def = text.titleDefault}), rows, text.key));
  }
}

#include "moc_page_end_drawer_moriver.cpp"
