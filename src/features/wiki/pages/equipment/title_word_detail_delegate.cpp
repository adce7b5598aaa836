/*
 * Builds a title word's detail page: the icon comes from the delegate's table entry, the title
 * from the title-word lookup, and the body is a single basic-information group with the word and
 * its description.
 */
#include "features/wiki/pages/equipment/title_word_detail_delegate.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/equipment/equipment_rows.h"

QWidget* TitleWordDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

QString TitleWordDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getTitleWordName);
}

// The row is unused. The word and its description are looked up by the delegate's `id`.
QWidget* TitleWordDetailDelegate::buildDetail(QWidget*, const DataTDRow&) {
  using namespace equipment_rows;
  QWidget* basic =
      buildGroup(text("loc_qyrn_base_information", "基础信息"),
                 {nameRow(Local::getTitleWordName(id)), descriptionRow(Local::getTitleWordInfo(id))},
                 "detail_title_words_group_basic");
  return detail_blocks::buildDetailBody({basic});
}
