/*
 * Implements select-all and the write deferral behind it. chooseAll splits the shown rows into
 * unchosen and chosen, sets deferWrites_ while choose runs over one group, and each choose's
 * written() then only sets writePending_; a pending write runs afterWrite once at the end.
 */
#include "domain/wiki/lists/choose_delegate.h"

#include <vector>

void ChooseDelegate::chooseAll() {
  std::vector<std::int64_t> missing;
  std::vector<std::int64_t> chosen;
  for (const EntryRow& row : rows) {
    const std::int64_t id = rowId(row);
    (isChosen(id) == -1 ? missing : chosen).push_back(id);
  }
  {
    // Cleared on every way out, so a throwing choose leaves no chooser deferring for good.
    struct Deferral {
      ChooseDelegate& d;
      explicit Deferral(ChooseDelegate& d) : d(d) {
        d.deferWrites_ = true;
        d.writePending_ = false;
      }
      ~Deferral() { d.deferWrites_ = false; }
    } deferral(*this);
    // Chosen entries are unchosen only when no shown entry is missing, so a partly chosen list is
    // filled, not cleared.
    if (!missing.empty()) {
      for (std::int64_t id : missing) choose(id, true);
    } else {
      for (std::int64_t id : chosen) choose(id, false);
    }
  }
  if (writePending_) {
    writePending_ = false;
    afterWrite();
  }
}

bool ChooseDelegate::allChosen() const {
  if (rows.empty()) return false;
  for (const EntryRow& row : rows) {
    if (isChosen(rowId(row)) == -1) return false;
  }
  return true;
}

void ChooseDelegate::written() {
  if (deferWrites_) {
    writePending_ = true;
    return;
  }
  afterWrite();
}
