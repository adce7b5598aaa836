/*
 * Builds the grill drawer page. It adds a caption section with a note whose REF markers
 * Local::replaceRef resolves, then one tagged row per "grilldata" row, in table order. Each row is
 * an item mix from the row's material, at count 1, to the outputs grillOutputs returns. The
 * grill's draw text sits beside the arrow, and a rate appears beside each output that has one.
 */
#include "features/wiki/pages/facility/page_end_drawer_grill_items.h"

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/facility_rows.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "features/wiki/pages/facility/min_width_fit.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"

namespace {

constexpr int kGrillConditionWeight = 400;  // the grill's condition beside a recipe's arrow

}  // namespace

PageEndDrawerGrillItems::PageEndDrawerGrillItems(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::grillItems, highlight, "img_icon_item/img_icon_item_284",
                            &buildRows, parent) {}

QWidget* PageEndDrawerGrillItems::buildGrillItemWidget(const DataTDRow& row) {
  // The outputs are computed once per row. The ids, counts and rates used below all come from this
  // one result.
  const GrillOutputs outputs = grillOutputs(row);
  ItemMixOptions options;
  options.arrowExt = primaryText(QString::fromStdString(grillDrawText(row)), st::facilityRows.valueTextPx,
                                 kGrillConditionWeight);
  // outputs is local to this function, so its rates are captured by copy for the builder that runs
  // later.
  options.valueBuilder = [rates = outputs.rates](bool input, int i) -> QWidget* {
    const auto slot = static_cast<std::size_t>(i);
    // Input slots, slots past the end of rates, and slots whose rate is empty all get no value.
    // For example, rates {none, 30} gives nothing for slot 0 and a rate of 30 for slot 1.
    if (input || slot >= rates.size() || !rates[slot]) return nullptr;
    return SharedGame::buildRate(static_cast<int>(*rates[slot]));
  };
  QWidget* mix =
      SharedGame::buildItemMix({cellInt(row, "item_id")}, {1}, outputs.ids, outputs.counts, options);
  return new MinWidthFit(mix, st::facilityRows.mixMinWidth);
}

void PageEndDrawerGrillItems::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  // The tr default or translation goes through replaceRef, and the resulting note is set in a div
  // at captionTextPx.
  const std::string note = Local::replaceRef(Local::tr(
      "loc_qyrn_grill_data_info",
      {.def = "※ 在丰饶期的晚间，和<REF RefEnvironment_0004_0002>的<REF NpcName_NN_31940>对话进行<REF "
              "Facility_NAME_m1490949248>"}));
  list.addRow(page.captionSection(SharedGame::buildRubyText(
      QStringLiteral("<div style=\"font-size:%1px\">").arg(st::facilityRows.captionTextPx) +
      QString::fromStdString(note) + "</div>")));
  for (const DataTDRow* row : Cache::getTableRows("grilldata")) {
    list.addRow(page.tagged(list, buildGrillItemWidget(*row), rowIntId(*row)));
  }
}

#include "moc_page_end_drawer_grill_items.cpp"
