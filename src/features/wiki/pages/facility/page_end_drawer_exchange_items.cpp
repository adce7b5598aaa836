/*
 * Builds the exchange drawer page. The frame's constructor is handed this file's buildRows, which
 * adds a caption section with a rich-text note. It then adds one collapse group for each group
 * exchangeGroups forms from the "barterdata" rows, and each offer in a group is tagged with its
 * row's id. An offer is an item mix from one requested item to its rewards, with a bonus text
 * beside each reward slot for which exchangeBonusText yields one.
 */
#include "features/wiki/pages/facility/page_end_drawer_exchange_items.h"

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/facility_groups.h"
#include "domain/wiki/pages/facility_rows.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "features/wiki/pages/facility/min_width_fit.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"

PageEndDrawerExchangeItems::PageEndDrawerExchangeItems(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::exchangeItems, highlight, "img_icon_item/img_icon_item_280",
                            &buildRows, parent) {}

QWidget* PageEndDrawerExchangeItems::buildExchangeItemWidget(const DataTDRow& row) {
  ItemMixOptions options;
  if (const std::optional<std::string> subtitle = exchangeSubtitle(row)) {
    options.groupTitle =
        shared_widgets::buildHorizontalDivider(SharedGame::buildText(QString::fromStdString(*subtitle)));
  }
  // The row outlives the view: a row of the cache's tables.
  const DataTDRow* barter = &row;
  // The mix calls this builder once per slot. Request-side slots always get nullptr. A reward slot
  // gets text only when exchangeBonusText returns a value for that slot index; otherwise the slot
  // is left without a value.
  options.valueBuilder = [barter](bool input, int slot) -> QWidget* {
    if (input) return nullptr;
    const std::optional<std::string> bonus = exchangeBonusText(*barter, static_cast<std::size_t>(slot));
    return bonus ? primaryText(QString::fromStdString(*bonus), st::facilityRows.valueTextPx,
                               st::facilityRows.valueWeight)
                 : nullptr;
  };
  // The request side is a one-element list of "request_item_id" and its "_RequestNum". The rewards
  // are passed as the parallel lists "reward_item_ids" and "_RewardNum".
  QWidget* mix =
      SharedGame::buildItemMix({cellInt(row, "request_item_id")}, {cellInt(row, "_RequestNum")},
                               cellIntList(row, "reward_item_ids"), cellIntList(row, "_RewardNum"), options);
  // MinWidthFit lays the mix out at no less than mixMinWidth and scales it down when the drawer is
  // narrower.
  return new MinWidthFit(mix, st::facilityRows.mixMinWidth);
}

void PageEndDrawerExchangeItems::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  const std::string note = Local::tr(
      "loc_qyrn_html_reward_up_info",
      {.def = "<a style=\"font-size:14px\">※ 括号内为<strong>收获量增多状态</strong>时的额外奖励数量。</a>"});
  list.addRow(page.captionSection(SharedGame::buildRubyText(QString::fromStdString(note))));
  // Each offer is tagged and registered as it is built, before it is handed to its group. A
  // group's rows therefore share one list index with every other group's rows.
  for (const FacilityGroup& group : exchangeGroups(Cache::getTableRows("barterdata"))) {
    std::vector<QWidget*> rows;
    for (const DataTDRow* row : group.rows) {
      rows.push_back(page.tagged(list, buildExchangeItemWidget(*row), rowIntId(*row)));
    }
    list.addRow(page.group(group.title, rows, group.key));
  }
}

#include "moc_page_end_drawer_exchange_items.cpp"
