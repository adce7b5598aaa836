// The skill list's filters: skill category, how decorations give the skill, and the slot level of
// those decorations. A skill's decorations are its related "accessorydata" rows.
#pragma once

#include "domain/filters/filter.h"

// [category 0–3]: keeps skills whose "_skillCategory" equals it. Reset [0].
class SkillTypeFilter : public Filter {
 public:
  SkillTypeFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "skillType"; }
};

// [mode]: 0 a decoration with two skills gives it, 1 it has decorations but none with two skills,
// 2 no decoration gives it. Reset [0].
class SkillMixDecorFilter : public Filter {
 public:
  SkillMixDecorFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "mixedDecorSkill"; }
};

// [comparator 0 "<=", 1 "=", 2 ">=", slot level]: keeps a skill, once, when one of its
// decorations has a slot level that compares true (index = comparator + 1). Reset [0, 4].
class SkillSlotsFilter : public Filter {
 public:
  SkillSlotsFilter() : Filter({0, 4}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "skillSlots"; }
};
