// The set-skill cards of an armour series over small armour tables: one card per skill with the
// parts that carry it, in the order of the first part, later pieces of a part overwriting.
#include <gtest/gtest.h>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/equipment/set_skill_cards.h"

namespace {

struct Piece {
  std::int64_t part;
  std::int64_t seriesSkill;
  std::int64_t groupSkill;
};

class SetSkillCards : public ::testing::Test {
 protected:
  // Pieces 1, 2, … of one series, in the given order.
  std::vector<DataTDRow*> series(const std::vector<Piece>& pieces) {
    std::vector<std::vector<TdValue>> rows;
    std::int64_t id = 1;
    for (const Piece& p : pieces) {
      rows.push_back({I(id++), I(p.part), L({p.seriesSkill, p.groupSkill, 0, 0, 0, 0, 0})});
    }
    data.add("armordata", {{"id", "INT"}, {"_PartsType", "INT"}, {"skill_id", "[]INT"}}, rows);
    Cache::tables = {};  // the row lists of the table replaced
    return Cache::getTableRows("armordata");
  }
  GameTables data;
};

TEST_F(SetSkillCards, OneCardPerSkillWithTheMaskOfItsPartsInTheOrderOfTheFirstPart) {
  struct Case {
    const char* name;
    std::vector<Piece> pieces;
    int skillIndex;
    std::vector<SetSkillCard> cards;
  };
  const Case cases[] = {
      {"head and legs share one card", {{0, 7, 0}, {1, 0, 0}, {4, 7, 0}}, 0, {{7, 17}}},
      {"ordered by first part, not by piece order",
       {{3, 9, 0}, {1, 7, 0}, {0, 0, 0}, {4, 9, 0}},
       0,
       {{7, 2}, {9, 8 | 16}}},
      {"a later piece of a part overwrites", {{2, 7, 0}, {2, 9, 0}}, 0, {{9, 4}}},
      {"a later zero does not clear a part", {{2, 7, 0}, {2, 0, 0}}, 0, {{7, 4}}},
      {"group skills read index 1", {{0, 7, 30}, {1, 7, 30}, {2, 0, 31}}, 1, {{30, 3}, {31, 4}}},
      {"no series skill, no cards", {{0, 0, 30}, {1, 0, 0}}, 0, {}},
      {"a part outside 0-4 is left out", {{5, 7, 0}, {-1, 9, 0}, {4, 11, 0}}, 0, {{11, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(setSkillCards(series(c.pieces), c.skillIndex), c.cards);
  }
}

TEST_F(SetSkillCards, APieceWithoutSkillListIsLeftOutAndTheOthersStay) {
  data.add("armordata", {{"id", "INT"}, {"_PartsType", "INT"}, {"skill_id", "[]INT"}},
           {{I(1), I(0), L({7, 0, 0, 0, 0, 0, 0})}, {I(2), I(1), L({})}, {I(3), I(2), L({7})}});
  EXPECT_EQ(setSkillCards(Cache::getTableRows("armordata"), 0), (std::vector<SetSkillCard>{{7, 5}}));
  EXPECT_TRUE(setSkillCards({}, 0).empty());
}

}  // namespace
