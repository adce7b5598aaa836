/*
 * Builds a medal's detail page from the shared equipment rows: the icon comes from the delegate's
 * table entry, the title from the medal-name lookup, and the body is a single basic-information
 * group with the name and description.
 */
#include "features/wiki/pages/equipment/medal_detail_delegate.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"

QWidget* MedalDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

QString MedalDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getMedalName);
}

// Both the row and the context are ignored. The name and description are looked up by the
// delegate's `id`, so the page follows `id`, not the row argument.
QWidget* MedalDetailDelegate::buildDetail(QWidget*, const DataTDRow&) {
  using namespace equipment_rows;
  QWidget* basic = buildGroup(text("loc_qyrn_base_information", "基础信息"),
                              {nameRow(Local::getMedalName(id)), descriptionRow(Local::getMedalInfo(id))},
                              "detail_medal_group_basic");
  return detail_blocks::buildDetailBody({basic});
}
