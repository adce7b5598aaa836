/*
 * Select-all toggling: chooseAll chooses every row that isChosen reports as -1, or, when no such
 * row is left, unchooses them all.
 */
#include "wiki/lists/choose_delegate.h"

#include <vector>

void ChooseDelegate::chooseAll() {
  std::vector<std::int64_t> missing;
  std::vector<std::int64_t> chosen;
  for (const EntryRow& row : rows) {
    const std::int64_t id = rowId(row);
    (isChosen(id) == -1 ? missing : chosen).push_back(id);
  }
  if (!missing.empty()) {
    for (std::int64_t id : missing) choose(id, true);
  } else {
    for (std::int64_t id : chosen) choose(id, false);
  }
}

bool ChooseDelegate::allChosen() const {
  // An empty list never counts as all chosen.
  if (rows.empty()) return false;
  for (const EntryRow& row : rows) {
    if (isChosen(rowId(row)) == -1) return false;
  }
  return true;
}
