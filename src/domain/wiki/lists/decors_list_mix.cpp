/*
 * Holds the decoration ordering and search text shared by the decoration lists. groupKey reads a
 * row's slot level; organize sorts by that level's position in groupOrder, so equal levels sit
 * together; countGroups then counts runs of the same key. organize has to run first, or the runs
 * would not match the groups.
 */
#include "domain/wiki/lists/decors_list_mix.h"

#include <algorithm>
#include <tuple>

#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

namespace {

std::int64_t slotLevelPlace(std::int64_t key) {
  const auto& order = DecorsListDelegateMix::groupOrder;
  const auto it = std::find(order.begin(), order.end(), key);
  // A level not in groupOrder maps to −1 and sorts ahead of level 4 (place 0); e.g. levels 4, 2, 5
  // give places 0, 2, −1.
  return it == order.end() ? -1 : it - order.begin();
}

}  // namespace

std::int64_t DecorsListDelegateMix::groupKey(const EntryRow& row) {
  return orderInt(row, "_SlotLevelAcc");
}

void DecorsListDelegateMix::organize(ListRows& rows) {
  sortRowsBy(rows, [](const EntryRow& r) {
    return std::make_tuple(slotLevelPlace(groupKey(r)), -orderInt(r, "_Index"), r.id());
  });
}

ListGroups DecorsListDelegateMix::countGroups(const ListRows& rows) {
  return countGroupRuns(rows, &groupKey);
}

std::string DecorsListDelegateMix::processor(const EntryRow& row) {
  const DataTDRow& decor = row.table();
  const std::int64_t id = row.id();
  std::string text = Local::getSearchableName(id, &Local::getDecorName);
  // The first skill is always appended, even with an id of 0 or below; only the second is skipped
  // when absent.
  for (int i = 0; i < 2; ++i) {
    const std::int64_t skill = DecorRow::skillId(decor, i);
    if (i > 0 && skill <= 0) continue;
    text += Local::getSearchableName(skill, &Local::getSkillName);
    text += std::to_string(DecorRow::skillLevel(decor, i));
  }
  return text + std::to_string(id);
}

std::string DecorsListDelegateMix::groupTitle(std::int64_t key) {
  return Local::tr("loc_qyrn_decor_size", {.def = "插槽等级"}) + " " + std::to_string(key);
}
