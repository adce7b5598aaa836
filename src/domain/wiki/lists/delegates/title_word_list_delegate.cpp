/*
 * The wiki list of title words: one star filter, rows in ascending index order, and a search text
 * that joins each word's searchable name with its searchable info text.
 */
#include "domain/wiki/lists/delegates/title_word_list_delegate.h"

#include <tuple>

#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string TitleWordListDelegate::title() const {
  return Local::tr("loc_qyrn_title_words", {.def = "称号"});
}

void TitleWordListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("title_worddata")};
}

std::string TitleWordListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  // No id is appended here, unlike the other lists, so typing a number finds a title word only
  // through its name or info text.
  return Local::getSearchableName(id, &Local::getTitleWordName) +
         Local::getSearchableName(id, &Local::getTitleWordInfo);
}

void TitleWordListDelegate::organize(ListRows& rows) const {
  sortByIndexAscending(rows);
}
