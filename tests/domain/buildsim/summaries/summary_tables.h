// Small game tables for the build summary tests: skills with their levels, decorations, and the
// gear tables the saved-build summary reads, served to the game-data cache in memory.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/formats/td_op.h"
#include "base/sdk/formats/td_relation.h"
#include "domain/gamedata/game_tables.h"

namespace summary_test {

constexpr std::int64_t kWeaponKind = -1638455296;
constexpr std::int64_t kArmourKind = 1842954880;

struct SkillDef {
  std::int64_t id;
  std::int64_t category;
  std::int64_t levels;
};

struct DecorDef {
  std::int64_t id;
  std::int64_t size;
  std::int64_t storedKind;
  std::int64_t skill1;
  std::int64_t level1;
  std::int64_t skill2 = 0;
  std::int64_t level2 = 0;
};

// Loads "skillcommondata" with `levels` linked "skilldata" rows per skill, and "accessorydata".
inline void addSkillsAndDecorations(GameTables& data, const std::vector<SkillDef>& skills,
                                    const std::vector<DecorDef>& decorations) {
  std::vector<std::vector<TdValue>> skillRows;
  std::vector<std::vector<TdValue>> levelRows;
  std::int64_t levelId = 1;
  for (const SkillDef& s : skills) {
    skillRows.push_back({I(s.id), I(s.category)});
    for (std::int64_t l = 1; l <= s.levels; ++l) levelRows.push_back({I(levelId++), I(s.id), I(l)});
  }
  data.add("skillcommondata", {{"id", "INT"}, {"_skillCategory", "INT"}}, skillRows);
  data.add("skilldata", {{"id", "INT"}, {"rel_skill_id", "INT"}, {"_SkillLv", "INT"}}, levelRows);
  std::vector<std::vector<TdValue>> decorRows;
  for (const DecorDef& d : decorations) {
    decorRows.push_back(
        {I(d.id), L({d.skill1, d.skill2}), L({d.level1, d.level2}), I(d.size), I(d.storedKind)});
  }
  data.add("accessorydata",
           {{"id", "INT"},
            {"skill_id", "[]INT"},
            {"_SkillLevel", "[]INT"},
            {"_SlotLevelAcc", "INT"},
            {"_AccessoryType", "INT"}},
           decorRows);
  TdOp::loadRelations({TDRelation("skilldata", {{"rel_skill_id", "skillcommondata"}}, Cache::tableSource())},
                      Cache::tableSource());
}

}  // namespace summary_test
