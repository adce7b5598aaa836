/*
 * Collects the non-zero skill ids with their levels through the two getters, stopping at the first
 * index whose read throws DataError.
 */
#include "domain/wiki/pages/blocks/gear_skill_entries.h"

#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"

std::vector<GearSkillEntry> gearSkillEntries(const DataTDRow& row, int count, RowIntAtGetter skillId,
                                             RowIntAtGetter skillLevel) {
  std::vector<GearSkillEntry> entries;
  for (int i = 0; i < count; ++i) {
    try {
      const std::int64_t id = skillId(row, i);
      if (id != 0) entries.push_back({id, skillLevel(row, i)});
    } catch (const DataError& e) {
      Logger::get("wiki.pages")
          .warning("skills of " + rowread::idText(row) + " end at index " + std::to_string(i) + ": " +
                   e.what());
      // Breaking instead of skipping keeps the entries found before the bad index and drops every
      // index after it.
      break;
    }
  }
  return entries;
}
