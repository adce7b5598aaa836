/*
 * Builds the support ship drawer page. It adds the caption section, then a second section with a
 * rich-text note on the pool. It then adds one collapse group per group that supportShipGroups
 * forms from the "supportshipdata" rows, each row tagged with its row's id. Each row is a related
 * entry for a weapon or an item, with its point price as the value.
 */
#include "features/wiki/pages/facility/page_end_drawer_support_ship.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/facility_groups.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"

namespace {

// A 4 px left margin sets the points text apart from the entry's edge.
constexpr QMargins kSupportShipPointIndent{4, 0, 0, 0};  // a support-ship item's points

}  // namespace

PageEndDrawerSupportShip::PageEndDrawerSupportShip(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::supportShip, highlight, "img_icon_item/img_icon_item_273",
                            &buildRows, parent) {}

QWidget* PageEndDrawerSupportShip::buildShipItem(const DataTDRow& row) {
  // primaryText carries no margins of its own, so it is wrapped in a box whose layout supplies the
  // indent.
  QWidget* price = kit_detail::plainBox();
  auto* indent = new QHBoxLayout(price);
  indent->setContentsMargins(kSupportShipPointIndent);
  indent->addWidget(primaryText(QString::number(cellInt(row, "_Point")) + "pt", st::facilityRows.valueTextPx,
                                st::facilityRows.valueWeight));
  RelatedEntryOptions entry;
  entry.value = price;
  const std::int64_t item = cellInt(row, "item_id");
  // An "item_id" of 0 marks a weapon row. It links into "weapons" by "weapon_id" and has no
  // iconNum, so no stock count shows. For example, item_id 0 with weapon_id 5 gives the weapons
  // entry 5.
  if (item == 0) return SharedGame::buildRelatedEntry(cellInt(row, "weapon_id"), "weapons", entry);
  // Item rows show their "_StockNum" on the icon.
  entry.iconNum = QString::number(cellInt(row, "_StockNum"));
  return SharedGame::buildRelatedEntry(item, "itemdata", entry);
}

void PageEndDrawerSupportShip::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  list.addRow(page.captionSection());
  const std::string note = Local::tr(
      "loc_qyrn_support_ship_info",
      {.def = "武器制作过或者兑换过就不会再次出现（即使后面将武器强化成其他武器），因此希望获得<WIKI "
              "type=\"itemdata\" id=\"67109506\"></WIKI>或者<WIKI type=\"itemdata\" "
              "id=\"67109674\"></"
              "WIKI>等道具就需要尽可能早地获得这些武器，减少奖池的道具种类，提高剩余道具的几率。"});
  // The note gets its own section through section(), not captionSection, so it stands as a
  // separate block under the caption's section.
  list.addRow(section(SharedGame::buildRubyText(QString::fromStdString(note))));
  for (const FacilityGroup& group : supportShipGroups(Cache::getTableRows("supportshipdata"))) {
    std::vector<QWidget*> rows;
    for (const DataTDRow* row : group.rows)
      rows.push_back(page.tagged(list, buildShipItem(*row), rowIntId(*row)));
    list.addRow(page.group(group.title, rows, group.key));
  }
}

#include "moc_page_end_drawer_support_ship.cpp"
