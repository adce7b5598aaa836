/*
 * The wiki skill list, with star, type, slot and decoration filters. Its search text adds the
 * level names of some skill categories to the name and id. Ordering and grouping are both handed
 * to SkillsListDelegateMix, so the groups are counted over the order that same code produced.
 */
#include "domain/wiki/lists/delegates/skills_list_delegate.h"

#include <tuple>

#include "domain/filters/skill_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/lists/row_order.h"
#include "domain/wiki/lists/skills_list_mix.h"

std::string SkillsListDelegate::title() const {
  return Local::tr("loc_qyrn_skills_list", {.def = "技能一览"});
}

void SkillsListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("skillcommondata"), std::make_shared<SkillTypeFilter>(),
             std::make_shared<SkillSlotsFilter>(), std::make_shared<SkillMixDecorFilter>()};
}

std::string SkillsListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  std::string text = Local::getSearchableName(id, &Local::getSkillName) + std::to_string(id);
  const std::int64_t category = orderInt(row, "_skillCategory");
  // Only categories 1 and 2 add level names, for k from 1 to the table's activation level count; a
  // count of 3 appends the names of levels 1, 2 and 3, so a word from any level's name finds the
  // skill.
  if (category == 1 || category == 2) {
    const std::int64_t levels = SkillRow::levelActivateNum(row.table());
    for (std::int64_t k = 1; k <= levels; ++k) text += Local::getSkillLevelName(id, k);
  }
  return text;
}

// Grouping comes from the same mix because countGroups counts runs over this exact order.
void SkillsListDelegate::organize(ListRows& rows) const {
  SkillsListDelegateMix::organize(rows);
}

std::optional<ListGroups> SkillsListDelegate::countGroups(const ListRows& rows) const {
  return SkillsListDelegateMix::countGroups(rows);
}
