/*
 * Builds the pugee drawer page: the caption section, then one line per "pugeeitemdata" row. Each
 * line shows the row's item with its chance from "_Rate", tagged with the row's id and fixed at
 * entryWidth at the start of its own line.
 */
#include "features/wiki/pages/facility/page_end_drawer_pugee_items.h"

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"

PageEndDrawerPugeeItems::PageEndDrawerPugeeItems(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::pugeeItems, highlight, "img_icon_item/img_icon_item_286",
                            &buildRows, parent) {}

void PageEndDrawerPugeeItems::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  list.addRow(page.captionSection());
  for (const DataTDRow* row : Cache::getTableRows("pugeeitemdata")) {
    RelatedEntryOptions entry;
    entry.value = SharedGame::buildRate(static_cast<int>(cellInt(*row, "_Rate")));
    QWidget* view = SharedGame::buildRelatedEntry(cellInt(*row, "item_id"), "itemdata", entry);
    // Tagging happens before atStart, so the highlight colour covers only the entryWidth-wide box
    // and not the whole line.
    list.addRow(atStart(page.tagged(list, view, rowIntId(*row)), st::facilityRows.entryWidth));
  }
}

#include "moc_page_end_drawer_pugee_items.cpp"
