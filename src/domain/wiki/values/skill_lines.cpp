/*
 * Turns a gear row's skill positions into display lines: two position readers supply id and level,
 * each id is looked up in "skillcommondata" for its icon, and the localised name plus level forms
 * the text. Readers come either from typed table accessors wrapped by ofTable or from the saved
 * talisman's skill list.
 */
#include "domain/wiki/values/skill_lines.h"

#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_talisman.h"

namespace {

const Logger& valuesLog() {
  return Logger::get("wiki.values");
}

}  // namespace

std::vector<SkillLineValue> SkillLines::of(const EntryRow& row, const SkillAt& skillIdAt,
                                           const SkillAt& skillLevelAt, int count) {
  std::vector<SkillLineValue> lines;
  for (int i = 0; i < count; ++i) {
    std::int64_t id = 0;
    std::int64_t level = 0;
    try {
      id = skillIdAt(row, i);
      // An id of 0 or less skips the level read as well, so the level reader is only called at
      // filled positions.
      if (id <= 0) continue;
      level = skillLevelAt(row, i);
    } catch (const RangeError&) {
      break;  // a list shorter than `count`: its last entry was the last line
    }
    const DataTDRow* skill = Cache::getTableRowByIDSafely("skillcommondata", id);
    if (skill == nullptr) {
      valuesLog().warning("skill " + std::to_string(id) + " of entry " + std::to_string(row.id()) +
                          " has no skillcommondata row: line skipped");
      continue;
    }
    // Lines keep position order but not position numbers: a skipped position leaves no gap in the
    // result.
    lines.push_back(
        {id, level, SkillRow::icon(*skill), Local::getSkillName(id) + " " + std::to_string(level)});
  }
  return lines;
}

SkillAt SkillLines::ofTable(RowIntAtGetter getter) {
  // The getter is captured by value, so the returned SkillAt stays usable after the caller's
  // argument is gone.
  return [getter](const EntryRow& row, int index) { return getter(row.table(), index); };
}

std::int64_t SkillLines::talismanSkillId(const EntryRow& row, int index) {
  const auto& skills = row.userTalisman().skills;
  return index >= 0 && static_cast<std::size_t>(index) < skills.size()
             ? skills[static_cast<std::size_t>(index)].skillId
             : 0;
}

std::int64_t SkillLines::talismanSkillLevel(const EntryRow& row, int index) {
  const auto& skills = row.userTalisman().skills;
  return index >= 0 && static_cast<std::size_t>(index) < skills.size()
             ? skills[static_cast<std::size_t>(index)].level
             : 0;
}
