// The saved talisman's forms (service JSON, ten-integer text, search record) and the sort-id
// arithmetic of user-ordered lists.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "base/sdk/core/decode_error.h"
#include "domain/gamedata/reorder.h"
#include "domain/gamedata/user_talisman.h"

namespace {

using Json = nlohmann::ordered_json;
using Slots = std::vector<std::int64_t>;

// Flattens the skills into (skillId, level) pairs in stored order, so cases can state expected
// skills as plain pair lists and failures print readable values.
std::vector<std::pair<std::int64_t, std::int64_t>> skillPairs(const UserTalisman& t) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (const auto& s : t.skills) out.emplace_back(s.skillId, s.level);
  return out;
}

// Fields 1 to 6 are three skillId/level pairs, 7 to 9 the slots and 10 the rarity. A field that is
// empty or not wholly an integer reads 0 ("7a" and "3.5" give 0, "+2" gives 2), missing fields
// read 0 and rarity is clamped into 0..14. The three slots are zeroed together when a size rises
// from one slot to the next, when the first is 0 but a later one is not, when the first is 9 or
// when any is negative. A value above 4 is a weapon slot of that value minus 4, so 5 then 2 rises
// from 1 to 2.
TEST(UserTalisman, TenIntegerTextReadsFieldsSlotsAndRarity) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::int64_t, std::int64_t>> skills;
    Slots slots;
    std::int64_t rarity;
    const char* why;
  } cases[] = {
      {"0,0,0,0,0,0,0,0,0,6", {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}, 6, "default"},
      {"101,2,102,1,0,0,6,2,1,7", {{101, 2}, {102, 1}, {0, 0}}, {6, 2, 1}, 7, "weapon slot 2, then 2, 1"},
      {"8,4,0,0,0,0,8,4,4,10", {{8, 4}, {0, 0}, {0, 0}}, {8, 4, 4}, 10, "equal sizes of both kinds"},
      {"1,1,0,0,0,0,1,2,0,5", {{1, 1}, {0, 0}, {0, 0}}, {0, 0, 0}, 5, "sizes rise"},
      {"1,1,0,0,0,0,5,2,0,5", {{1, 1}, {0, 0}, {0, 0}}, {0, 0, 0}, 5, "weapon size 1 before size 2"},
      {"1,1,0,0,0,0,0,1,0,5", {{1, 1}, {0, 0}, {0, 0}}, {0, 0, 0}, 5, "no first slot"},
      {"1,1,0,0,0,0,9,1,0,5", {{1, 1}, {0, 0}, {0, 0}}, {0, 0, 0}, 5, "first slot 9"},
      {"1,1,0,0,0,0,3,-1,0,5", {{1, 1}, {0, 0}, {0, 0}}, {0, 0, 0}, 5, "negative slot"},
      {"1,2,3,4,5,6,4,4,4,8,99,7", {{1, 2}, {3, 4}, {5, 6}}, {4, 4, 4}, 8, "eleventh field on ignored"},
      {"1,,x,4,5,6,3,0,0,7", {{1, 0}, {0, 4}, {5, 6}}, {3, 0, 0}, 7, "empty and non-numeric fields"},
      {"7a,+2,3.5,-4,0,0,2,1,1,7", {{0, 2}, {0, -4}, {0, 0}}, {2, 1, 1}, 7, "partial numbers"},
      {"5,1,0,0,0,0,2", {{5, 1}, {0, 0}, {0, 0}}, {2, 0, 0}, 0, "seven fields: the rest read 0"},
      {"", {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}, 0, "empty text"},
      {"0,0,0,0,0,0,0,0,0,-3", {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}, 0, "rarity below 0"},
      {"0,0,0,0,0,0,0,0,0,99", {{0, 0}, {0, 0}, {0, 0}}, {0, 0, 0}, 14, "rarity above 14"},
  };
  for (const auto& c : cases) {
    UserTalisman t;
    // These non-default values are set before each import, so the last three checks show that
    // importData resets them to 0, 0 and false.
    t.id = 9;
    t.sortID = 4;
    t.modified = true;
    t.importData(c.text);
    EXPECT_EQ(skillPairs(t), c.skills) << c.why;
    EXPECT_EQ(t.slots, c.slots) << c.why;
    EXPECT_EQ(t.rarity, c.rarity) << c.why;
    EXPECT_EQ(t.id, 0) << c.why;
    EXPECT_EQ(t.sortID, 0) << c.why;
    EXPECT_FALSE(t.modified) << c.why;
  }
}

TEST(UserTalisman, TextRoundTripsAndTheDefaultIsNineZerosAndSix) {
  EXPECT_EQ(UserTalisman().exportData(), "0,0,0,0,0,0,0,0,0,6");
  UserTalisman t;
  t.importData("0,0,0,0,0,0,0,0,0,6");
  EXPECT_EQ(t, UserTalisman());
  // The same object is imported into twice, so an exact export of the second text shows that
  // import overwrites every field left by the first.
  for (const char* text : {"101,2,102,1,0,0,6,2,1,7", "3,1,0,0,9,2,8,8,4,12"}) {
    t.importData(text);
    EXPECT_EQ(t.exportData(), text);
  }
}

TEST(UserTalisman, ServiceJsonKeepsMemberOrderAndReadsTheOlderSlotTypes) {
  UserTalisman t;
  t.id = 12;
  t.userID = 345;
  t.createTime = "2026-01-01";
  t.skills = {{101, 2}, {0, 0}, {0, 0}};
  t.slots = {6, 1, 0};
  t.sortID = 1073741824;
  t.rarity = 7;
  t.lastModifiedTime = 1700000000;
  // ordered_json keeps insertion order, so this exact dump string pins toJson's member order, and
  // an unset userID and lastModifiedTime come out as null.
  EXPECT_EQ(t.toJson().dump(),
            R"({"id":12,"userId":345,"skills":[{"skillId":101,"level":2},{"skillId":0,"level":0},)"
            R"({"skillId":0,"level":0}],"slots":[6,1,0],"sortId":1073741824,"rarity":7,)"
            R"("lastModifiedTime":1700000000})");
  EXPECT_EQ(UserTalisman().toJson().dump(),
            R"({"id":0,"userId":null,"skills":[{"skillId":0,"level":0},{"skillId":0,"level":0},)"
            R"({"skillId":0,"level":0}],"slots":[0,0,0],"sortId":0,"rarity":6,"lastModifiedTime":null})");

  // createTime is read but never written.
  Json json = t.toJson();
  // Putting createTime back is what lets the decoded object equal t, which holds that value.
  json["createTime"] = "2026-01-01";
  EXPECT_EQ(UserTalisman::fromJson(json), t);

  // An older record with a separate slotType flag array and no userId: a flagged slot gains 4 (2
  // becomes 6), and the one-entry skills array stays at one entry rather than being padded to
  // three.
  const Json older = Json::parse(
      R"({"id":5,"skills":[{"skillId":1,"level":2}],"slots":[2,1,0],"slotType":[1,0,1],"sortId":3,"rarity":7})");
  const UserTalisman read = UserTalisman::fromJson(older);
  EXPECT_EQ(read.slots, (Slots{6, 1, 0}));  // the third flag has no slot to mark
  EXPECT_EQ(skillPairs(read), (std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 2}}));
  EXPECT_TRUE(read.userID.is_null());

  // Each of these five members is required, and removing any one of them makes fromJson throw
  // DecodeError; a string where slots expects an array is rejected the same way.
  for (const char* required : {"id", "skills", "slots", "sortId", "rarity"}) {
    Json broken = older;
    broken.erase(required);
    EXPECT_THROW(UserTalisman::fromJson(broken), DecodeError) << required;
  }
  Json wrongType = older;
  wrongType["slots"] = "2,1,0";
  EXPECT_THROW(UserTalisman::fromJson(wrongType), DecodeError);
}

TEST(UserTalisman, SearchRecordGearCopyAndEmptiness) {
  UserTalisman t;
  t.id = 33;
  t.skills = {{7, 1}, {0, 0}, {0, 0}};
  t.slots = {7, 1, 0};
  t.rarity = 9;
  // The search record splits a slot value above 4 into its size and a type flag of 1 (7 becomes 3
  // with flag 1), and smaller values keep flag 0.
  const TalismanData data = t.exportBuildTalisman();
  EXPECT_EQ(data.id, 33);
  EXPECT_EQ(data.skills, t.skills);  // empty entries included
  EXPECT_EQ(data.slots, (std::array<std::int64_t, 3>{3, 1, 0}));
  EXPECT_EQ(data.slotType, (std::array<std::int64_t, 3>{1, 0, 0}));
  EXPECT_EQ(data.rarity, 9);

  UserTalismanData gear;
  gear.slots = {3, 2, 1};
  gear.slotType = {1, 0, 1};
  gear.skills = {{40, 2}, {41, 1}};
  gear.rarity = 8;
  UserTalisman fromGear = t;
  fromGear.sortID = 77;
  // fromGear goes the other way: a flagged size gains 4 (3 becomes 7, 1 becomes 5), the two gear
  // skills are padded with {0, 0} to three, and id and the sortID of 77 are reset to 0.
  fromGear.fromGear(gear);
  EXPECT_EQ(fromGear.id, 0);
  EXPECT_EQ(fromGear.sortID, 0);
  EXPECT_EQ(fromGear.slots, (Slots{7, 2, 5}));
  EXPECT_EQ(skillPairs(fromGear),
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{40, 2}, {41, 1}, {0, 0}}));
  EXPECT_EQ(fromGear.rarity, 8);

  t.modified = true;
  UserTalisman copy = t.copy();
  EXPECT_FALSE(copy.modified);
  // modified is set back to true so the equality holds whether or not == compares that flag; the
  // edits after it show the copy shares no skill or slot storage with t.
  copy.modified = true;
  EXPECT_EQ(copy, t);
  copy.skills[0].level = 3;
  copy.slots[1] = 2;
  EXPECT_EQ(t.skills[0].level, 1);
  EXPECT_EQ(t.slots[1], 1);

  // One nonzero slot makes a talisman non-empty, while a skill in the second entry alone does not.
  UserTalisman slotOnly;
  slotOnly.slots = {1, 0, 0};
  EXPECT_FALSE(slotOnly.isEmpty());
  UserTalisman secondSkillOnly;
  secondSkillOnly.skills[1] = {5, 1};
  EXPECT_TRUE(secondSkillOnly.isEmpty());
  EXPECT_TRUE(UserTalisman().isEmpty());
}

struct Item {
  std::int64_t id = 0;
  std::int64_t sortID = 0;
};

// Ids count up from 100 in list order, so the (id, sortID) pairs from normalizeSortID can be
// matched to list positions.
std::vector<Item> items(std::initializer_list<std::int64_t> sortIds) {
  std::vector<Item> out;
  std::int64_t id = 100;
  for (const auto s : sortIds) out.push_back({id++, s});
  return out;
}

TEST(SortIds, InsertMoveAndNormalizeGiveTheExpectedNumbers) {
  constexpr std::int64_t maxint = Reorder::maxint;
  EXPECT_EQ(maxint, 2147483648);

  // A new id goes halfway between the first id and maxint, rounded away from zero: 0 and
  // 2147483648 give 1073741824, while 2147483647 and 2147483648 give 2147483648, the bound itself,
  // so there is no room and the result is -1.
  EXPECT_EQ(Reorder::insertSortID(items({0})), 1073741824);
  EXPECT_EQ(Reorder::insertSortID(items({1073741824, 0})), 1610612736);
  EXPECT_EQ(Reorder::insertSortID(items({2147483647, 0})), -1);
  EXPECT_EQ(Reorder::insertSortID(items({2147483646, 0})), 2147483647);

  // Non-reversed, index 0 lies between 0 and the first id (10 gives 5), an inner index between its
  // two neighbours and the index past the end between the last id and maxint; reversed, index 0
  // lies towards maxint and the end towards 0.
  EXPECT_EQ(Reorder::moveSortID(items({10, 20}), 0, false), 5);
  EXPECT_EQ(Reorder::moveSortID(items({maxint - 8, 20}), 0, true), maxint - 4);
  EXPECT_EQ(Reorder::moveSortID(items({4, 5}), 1, false), -1);
  EXPECT_EQ(Reorder::moveSortID(items({4, 6}), 1, false), 5);
  EXPECT_EQ(Reorder::moveSortID(items({10, 20}), 2, false), Reorder::_calcSortID(20, maxint));
  EXPECT_EQ(Reorder::moveSortID(items({30, 20}), 2, true), 10);  // reversed: towards 0
  EXPECT_EQ(Reorder::moveSortID(items({}), 0, false), 1073741824);

  // Records held by pointer work the same, and respacing writes through to them.
  std::vector<std::shared_ptr<Item>> shared;
  for (const auto& i : items({7, 7, 7})) shared.push_back(std::make_shared<Item>(i));
  EXPECT_EQ(Reorder::moveSortID(shared, 1, false), -1);
  // Respacing spreads n ids evenly over 0..maxint, maxint/(n+1) apart, so three ids get 536870912
  // times 1, 2 and 3.
  const auto pairs = Reorder::normalizeSortID(shared);
  EXPECT_EQ(pairs, (std::vector<std::pair<std::int64_t, std::int64_t>>{
                       {100, 536870912}, {101, 1073741824}, {102, 1610612736}}));
  EXPECT_EQ(shared[2]->sortID, 1610612736);
  std::vector<Item> none;
  EXPECT_TRUE(Reorder::normalizeSortID(none).empty());

  // A synced list may hold ids the scheme never gives out: there is no room beside them, and the
  // list is respaced (the halfway point of such ids overflowed).
  constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t small = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(Reorder::insertSortID(items({big, 0})), -1);
  EXPECT_EQ(Reorder::insertSortID(items({-5, 0})), -1);
  EXPECT_EQ(Reorder::moveSortID(items({small, 20}), 1, false), -1);
  EXPECT_EQ(Reorder::moveSortID(items({10, big}), 2, false), -1);
  EXPECT_EQ(Reorder::moveSortID(items({maxint + 10}), 0, true), -1);
}

// Halves round away from zero (0.5 gives 1, -1.5 gives -2), and sums past 64 bits still halve
// exactly: max plus 2147483648 is 9223372039002259455, whose half rounds up to
// 4611686019501129728.
TEST(SortIds, HalvesRoundAwayFromZero) {
  struct Case {
    std::int64_t a, b, want;
  } cases[] = {{0, 1, 1},
               {3, 4, 4},
               {-1, -2, -2},
               {-3, 0, -2},
               {4, 6, 5},
               {0, Reorder::maxint, 1073741824},
               // Sums past 64 bits.
               {std::numeric_limits<std::int64_t>::max(), Reorder::maxint, 4611686019501129728},
               {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(),
                std::numeric_limits<std::int64_t>::max()},
               {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::min(),
                std::numeric_limits<std::int64_t>::min()},
               {std::numeric_limits<std::int64_t>::min(), -1, -4611686018427387905}};
  for (const auto& c : cases) EXPECT_EQ(Reorder::_calcSortID(c.a, c.b), c.want) << c.a << " " << c.b;
}

}  // namespace
