// Combining an artian base weapon with its digits over small in-memory tables: the production row
// the elements choose, the production bonus before the ammo capacities, part bonuses and rolls
// with their "Moded" totals, and the cached row left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/buildsim/records/artian_digits.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/game_tables.h"

namespace {

using Digits = std::vector<std::int64_t>;

constexpr std::int64_t kAllDifferent = -1202853632;
constexpr std::int64_t kTwoAlike = 2009846528;
constexpr std::int64_t kThreeAlike = 672480128;
constexpr std::int64_t kNoLevel = -1067201536;
constexpr std::int64_t kSword = 50331799;        // type 0
constexpr std::int64_t kHeavyBowgun = 62914688;  // type 12

TdValue list14(std::int64_t amount) {
  return TdValue(TdIntList(14, amount));
}
TdIntList ammo(std::int64_t fill, std::int64_t tail) {
  TdIntList v(17, fill);
  for (std::size_t i = 7; i < 17; ++i) v[i] = tail;
  return v;
}

class ArtianCombine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Bonus rows: 0 attack 5, 1 affinity 10, 2 element 4, 3 attack 3, 4 affinity 2, 5 sharpness 20
    // (ammo 1 on the bowguns), 6 element 6 (0 on the bowguns). "_BonusId" keys 10 + id.
    std::vector<std::vector<TdValue>> bonuses;
    const std::int64_t amounts[] = {5, 10, 4, 3, 2, 20, 6};
    for (std::int64_t id = 0; id < 7; ++id) {
      TdIntList element(14, id == 2 || id == 6 ? amounts[id] : 0);
      if (id == 6) element[11] = element[12] = 0;
      TdIntList shell(14, 0);
      shell[11] = shell[12] = id == 5 ? 1 : 0;
      bonuses.push_back({I(id), I(10 + id), list14(id == 0 || id == 3 ? amounts[id] : 0),
                         list14(id == 1 || id == 4 ? amounts[id] : 0), TdValue(element),
                         list14(id == 5 ? amounts[id] : 0), TdValue(shell)});
    }
    data.add("artianbonusdata",
             {{"id", "INT"},
              {"_BonusId", "INT"},
              {"_Attack", "[]INT"},
              {"_Critical", "[]INT"},
              {"_AttributeValue", "[]INT"},
              {"_SharpnessValue", "[]INT"},
              {"_ShellNum", "[]INT"}},
             bonuses);
    // Production rows: all-different first (attribute 9), then two alike and three alike of
    // element digit 5 ("_Attribute" 6); the two-alike row grants the ammo bonus 5 ("_BonusId" 15).
    TdIntList levels(10, kNoLevel);
    levels[0] = 2;
    levels[1] = 3;
    TdIntList capacities(10, 0);
    capacities[1] = 4;
    const auto production = [&](std::int64_t id, std::int64_t condition, std::int64_t attribute,
                                std::int64_t bonus, std::int64_t value) {
      return std::vector<TdValue>{I(id),    I(condition),    I(attribute),        I(bonus),
                                  I(value), TdValue(levels), TdValue(capacities), I(id * 10)};
    };
    data.add("artianperformancedata",
             {{"id", "INT"},
              {"_Condition", "INT"},
              {"_Attribute", "INT"},
              {"_BonusId", "INT"},
              {"_AttributeValue", "INT"},
              {"_ShellLv", "[]INT"},
              {"_BowgunShellNum", "[]INT"},
              {"_Wp08BinType", "INT"}},
             {production(1, kAllDifferent, 9, 0, 11), production(2, kTwoAlike, 3, 0, 12),
              production(3, kTwoAlike, 6, 15, 13), production(4, kThreeAlike, 6, 0, 14)});
    TdIntList bowLevels = ammo(1, kNoLevel);
    bowLevels[7] = 1;  // the base weapon's own level of ammo kind 0
    TdIntList bowShells = ammo(2, 0);
    bowShells[7] = 5;
    const std::vector<TdColumn> weaponColumns = {{"id", "INT"},         {"_Attack", "INT"},
                                                 {"_Critical", "INT"},  {"_AttributeValue", "INT"},
                                                 {"_ShellLv", "[]INT"}, {"_ShellNum", "[]INT"}};
    data.add("longsword", weaponColumns,
             {{I(kSword), I(200), I(0), I(30), TdValue(TdIntList{}), TdValue(TdIntList{})}});
    data.add("heavybowgun", weaponColumns,
             {{I(kHeavyBowgun), I(180), I(5), I(0), TdValue(bowLevels), TdValue(bowShells)}});
  }
  static const DataTDRow& row(std::int64_t id) {
    const DataTDRow* found = Cache::getTableRowByIDSafely(id == kSword ? "longsword" : "heavybowgun", id);
    EXPECT_NE(found, nullptr);
    static const DataTDRow none;
    return found ? *found : none;
  }
  static std::int64_t cell(const DataTDRow& r, const char* column) {
    const TdValue* v = r.getField(column);
    return v ? std::get<std::int64_t>(*v) : -999;
  }
  static TdIntList listCell(const DataTDRow& r, const char* column) {
    return std::get<TdIntList>(*r.getField(column));
  }

  GameTables data;
};

TEST_F(ArtianCombine, TheElementsChooseTheProductionRow) {
  const struct {
    Digits elements;
    std::int64_t attribute, added;
  } cases[] = {
      {{5, 5, 5}, 6, 14},  // three alike
      {{2, 5, 5}, 6, 13},  // two alike, the later pair
      {{5, 2, 2}, 3, 12},  // 5 met first, then 2 reaches two
      {{2, 5, 7}, 9, 11},  // all different: the first such row, whatever its attribute
  };
  for (const auto& c : cases) {
    const Digits digits{c.elements[0], 0, c.elements[1], 0, c.elements[2], 0, 0, 0, 0, 0, 0};
    const auto combined = combineArtianDatarow(digits, row(kSword));
    EXPECT_EQ(cell(*combined, "_Attribute"), c.attribute) << c.elements[0] << c.elements[1] << c.elements[2];
    EXPECT_EQ(cell(*combined, "_AttributeValue"), 30 + c.added);
  }
  EXPECT_EQ(getArtianPartPerformanceRow(8, 3), nullptr);
}

TEST_F(ArtianCombine, BonusesAndRolls) {
  // Part bonuses attack, affinity, attack; rolls attack twice, sharpness, element.
  const auto sword = combineArtianDatarow({0, 0, 1, 1, 2, 0, 1, 1, 3, 4, 0}, row(kSword));
  EXPECT_EQ(cell(*sword, "_Attack"), 200 + 5 + 5 + 3 + 3);
  EXPECT_EQ(cell(*sword, "_AttackModed"), 16);
  EXPECT_EQ(cell(*sword, "_Critical"), 10);
  EXPECT_EQ(cell(*sword, "_CriticalModed"), 10);
  EXPECT_EQ(cell(*sword, "_SharpnessAdded"), 20);
  EXPECT_EQ(cell(*sword, "_AttributeValue"), 30 + 11 + 6);
  EXPECT_EQ(cell(*sword, "_AttributeValueModed"), 6);
  EXPECT_EQ(cell(*sword, "_Wp08BinType"), 10);

  // A bowgun: the sharpness roll adds to every capacity above 0, never to "_SharpnessAdded"; the
  // element roll gives nothing there and makes no column.
  const auto bowgun = combineArtianDatarow({0, 0, 1, 0, 2, 0, 3, 4, 0, 0, 0}, row(kHeavyBowgun));
  EXPECT_EQ(cell(*bowgun, "_SharpnessAdded"), -999);
  EXPECT_EQ(cell(*bowgun, "_AttributeValueModed"), -999);
  TdIntList shells = listCell(*bowgun, "_ShellNum");
  EXPECT_EQ(shells[0], 3);      // a base capacity 2, +1
  EXPECT_EQ(shells[7], 6);      // 5 + 1
  EXPECT_EQ(shells[8], 4 + 1);  // only from the production row, then the roll
  EXPECT_EQ(shells[9], 0);
  TdIntList levels = listCell(*bowgun, "_ShellLv");
  EXPECT_EQ(levels[7], 1);  // the base weapon's own level stays
  EXPECT_EQ(levels[8], 3);
  EXPECT_EQ(levels[9], kNoLevel);
}

TEST_F(ArtianCombine, TheProductionAmmoBonusComesBeforeTheProductionCapacities) {
  // Elements 2, 5, 5: the two-alike row with the ammo bonus 5 (+1 to capacities above 0).
  const auto bowgun = combineArtianDatarow({2, 0, 5, 0, 5, 0, 0, 0, 0, 0, 0}, row(kHeavyBowgun));
  const TdIntList shells = listCell(*bowgun, "_ShellNum");
  EXPECT_EQ(shells[7], 6);  // 5 + 1
  EXPECT_EQ(shells[8], 4);  // 0 when the bonus came, then 4 from the row
}

TEST_F(ArtianCombine, TheCachedRowNeverChangesAndBadDigitsNameNothing) {
  const Digits digits{9, 9, 9, 8, 9, 7, 5, 9, 1, 0, 0};
  const auto first = combineArtianDatarow(digits, row(kHeavyBowgun));
  const auto second = combineArtianDatarow(digits, row(kHeavyBowgun));
  EXPECT_EQ(listCell(*first, "_ShellNum"), listCell(*second, "_ShellNum"));
  EXPECT_EQ(cell(*first, "_Attack"), 180 + 3);  // only the roll 1
  EXPECT_EQ(cell(row(kHeavyBowgun), "_Attack"), 180);
  EXPECT_EQ(listCell(row(kHeavyBowgun), "_ShellNum")[7], 5);
  // Element 9 on three parts: no production row, the rest still combines.
  EXPECT_EQ(cell(*first, "_Attribute"), -999);
  // Short lists count as zeros: three parts with the attack boost (bonus 0).
  EXPECT_EQ(cell(*combineArtianDatarow({}, row(kSword)), "_Attack"), 200 + 3 * 5);
}

TEST(ArtianDigits, BonusValues) {
  GameTables data;
  TdIntList shell(14, 0);
  shell[11] = 7;
  data.add("artianbonusdata", {{"id", "INT"}, {"_SharpnessValue", "[]INT"}, {"_ShellNum", "[]INT"}},
           {{I(5), list14(20), TdValue(shell)}});
  EXPECT_EQ(getBonusValue(5, 11), std::make_pair(std::string("_ShellNum"), std::int64_t{7}));
  EXPECT_EQ(getBonusValue(5, 10), std::make_pair(std::string("_SharpnessValue"), std::int64_t{20}));
  for (std::int64_t bad : {-1, 7, 9})
    EXPECT_EQ(getBonusValue(bad, 3), std::make_pair(std::string(), std::int64_t{0}));
  EXPECT_EQ(getBonusValue(5, 14).second, 0);
  EXPECT_EQ(getBonusValue(0, 0), std::make_pair(std::string("_Attack"), std::int64_t{0}));
  EXPECT_FALSE(isArtianWeapon(63963298));
  EXPECT_TRUE(isArtianWeapon(63963301));
  EXPECT_FALSE(isArtianWeapon(0));
  for (const auto& type : kArtianBaseIds) {
    for (std::int64_t id : type) EXPECT_TRUE(isArtianWeapon(id)) << id;
  }
}

}  // namespace
