/*
 * Edits the user's decoration limits in place. `isChosen` finds a decoration's position in
 * `decors`, `selection` reads the number at that position, and `choose` adds, updates or erases
 * the entry there before rebuilding the card.
 */
#include "domain/wiki/choose/my_decor_choose_delegate.h"

#include <algorithm>

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/wiki/choose/choose_targets.h"
#include "domain/wiki/lists/decors_list_mix.h"

std::string MyDecorChooseDelegate::title() const {
  return Local::tr("loc_qyrn_choose_decoration_limit", {.def = "设置装饰品数量"});
}

void MyDecorChooseDelegate::parseDelegateParams(const ListQuery&) {
  entryStates.clear();
}

std::string MyDecorChooseDelegate::processor(const EntryRow& row, const ListDelegate&) const {
  return DecorsListDelegateMix::processor(row);
}

void MyDecorChooseDelegate::organize(ListRows& rows) const {
  DecorsListDelegateMix::organize(rows);
}

std::optional<ListGroups> MyDecorChooseDelegate::countGroups(const ListRows& rows) const {
  return DecorsListDelegateMix::countGroups(rows);
}

std::int64_t MyDecorChooseDelegate::isChosen(std::int64_t id) const {
  const UserData* ud = choose_targets::userData();
  if (!ud) return -1;
  const auto it =
      std::find_if(ud->decors.begin(), ud->decors.end(), [id](const UserDecor& d) { return d.id == id; });
  // Positions shift after an erase, so an index is valid only until the next change.
  return it == ud->decors.end() ? -1 : it - ud->decors.begin();
}

std::int64_t MyDecorChooseDelegate::selection(std::int64_t index) const {
  const UserData* ud = choose_targets::userData();
  // An index outside the list, including a negative one, reads as 0.
  if (!ud || index < 0 || index >= static_cast<std::int64_t>(ud->decors.size())) return 0;
  return ud->decors[static_cast<std::size_t>(index)].num;
}

void MyDecorChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data) {
  UserData* ud = choose_targets::userData();
  if (!ud) {
    choose_targets::nothingToWrite("decoration limit", id);
    return;
  }
  const std::int64_t index = isChosen(id);
  if (chosen) {
    // A tick without data on decoration 30, not yet listed, appends {30, 0`}`; a tick with data 3
    // on a listed one sets its number to 3.
    const std::int64_t number = data.value_or(0);
    if (index == -1) {
      ud->decors.push_back({id, number});
    } else {
      ud->decors[static_cast<std::size_t>(index)].num = number;
    }
  } else if (index != -1) {
    ud->decors.erase(ud->decors.begin() + index);
  }
  state(id).rebuild();
  written();
}

void MyDecorChooseDelegate::afterWrite() {
  choose_targets::decorLimitsWritten();
}
