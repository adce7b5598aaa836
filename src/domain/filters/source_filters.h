// The quest and NPC-mission lists' filters: where a quest or mission comes from. An empty
// selection (possible only through a query) keeps every row.
#pragma once

#include "domain/filters/filter.h"

// [0 main missions, 1 side missions]: keeps missions whose "_IsSideMission" equals it. Reset [0].
class MissionSourceFilter : public Filter {
 public:
  MissionSourceFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "mission_source"; }
};

// [choice 0–2]: keeps quests whose "_QuestSource" is choice + 1. Reset [0].
class QuestSourceFilter : public Filter {
 public:
  QuestSourceFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "quest_source"; }
};
