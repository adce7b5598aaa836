/*
 * Detail delegate for title words. It takes its icon from the delegate's data entry and its title
 * from the localized title-word name. Its body is a single basic-information group holding the
 * name and the description.
 */
#include "wiki/pages/views/equipment/title_word_detail_delegate.h"

#include "gamedata/local.h"
#include "sdk/formats/data_td_row.h"
#include "wiki/pages/views/blocks/detail_body.h"
#include "wiki/pages/views/equipment/equipment_rows.h"

QWidget* TitleWordDetailDelegate::buildIcon(const DataTDRow& row) {
  return equipment_rows::entryIcon(*this, row);
}

QString TitleWordDetailDelegate::title(const DataTDRow& row) {
  return getTitleText(row, &Local::getTitleWordName);
}

// Both parameters go unused; the name and description are looked up by the delegate's id member
// instead.
QWidget* TitleWordDetailDelegate::buildDetail(QWidget*, const DataTDRow&) {
  using namespace equipment_rows;
  QWidget* basic =
      buildGroup(text("loc_qyrn_base_information", "基础信息"),
                 {nameRow(Local::getTitleWordName(id)), descriptionRow(Local::getTitleWordInfo(id))},
                 "detail_title_words_group_basic");
  return detail_blocks::buildDetailBody({basic});
}
