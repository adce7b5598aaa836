// The service JSON of a saved build, its unique key, and copies through the share code.
#include <gtest/gtest.h>

#include <set>

#include "base/sdk/core/decode_error.h"
#include "generated_set.h"
#include "support/console_capture.h"
#include "support/fixture_builds.h"

namespace {

using Json = nlohmann::ordered_json;
using fixture_builds::slotDifferences;

// Each test loads the small set first, then pins `UserBuild`'s clock to `now_`; `TearDown` sets
// the clock back to nullptr so no later test reads this fixture's time.
class BuildServiceForm : public ::testing::Test {
 protected:
  void SetUp() override {
    loadSmallSet();
    // The lambda captures `this` and reads `now_` on every call, so a test that moves `now_` (as
    // the unique-key test does with `now_ += 5`) changes the time later builds see.
    UserBuild::setClock([this] { return now_; });
  }
  void TearDown() override { UserBuild::setClock(nullptr); }

  std::int64_t now_ = 1700000000;
  ConsoleLines console_;
};

// `Json` is `ordered_json`, so `items()` gives the members in the order `toJson` inserted them,
// and comparing the key list checks that order exactly.
TEST_F(BuildServiceForm, ToJsonWritesTheMembersInOrder) {
  auto build = SampleBuilds::full();
  build->id = 31;
  build->userID = 9;
  build->createTime = "2024-01-02";
  build->lastModifiedTime = 1700000001;
  build->sortID = 4;
  build->name = "N";
  build->detail = "D";
  build->iconId = 3;
  build->colorId = 2;
  const Json json = build->toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"id", "userId", "createTime", "uniqueKey", "lastModifiedTime", "sortId",
                                      "name", "detail", "iconId", "colorId", "code", "talismanId"}));
  EXPECT_EQ(json["userId"], 9);
  EXPECT_EQ(json["createTime"], "2024-01-02");
  // `uniqueKey` is written from `getUniqueKey()` when the JSON is made, so it always matches the
  // build's current slots.
  EXPECT_EQ(json["uniqueKey"], build->getUniqueKey());
  EXPECT_EQ(json["talismanId"], SampleBuilds::kCustomTalismanId);
  // The code carries the owner as its author.
  EXPECT_EQ(UserBuild::decode(json["code"].get<std::string>()).build->authorId, 9);
  // A catalogue talisman's id is in the code already.
  EXPECT_EQ(SampleBuilds::secondWeapon()->toJson()["talismanId"], 0);
}

// A custom talisman takes `talismanId` from the JSON only when it is above zero; zero, a negative
// number and null all give 0. A catalogue talisman ignores the member and keeps the id its code
// holds, so 42 still yields `catalogueId`.
TEST_F(BuildServiceForm, FromJsonRestoresTheCustomTalismansId) {
  const Json custom = SampleBuilds::full()->toJson();
  const Json catalogue = SampleBuilds::secondWeapon()->toJson();
  const std::int64_t catalogueId = SampleBuilds::secondWeapon()->talisman().gearId;
  ASSERT_GT(catalogueId, 0);
  const struct {
    const Json* json;
    Json talismanId;
    std::int64_t expected;
  } cases[] = {
      {&custom, 0, 0},
      {&custom, -3, 0},
      {&custom, 42, 42},
      {&custom, Json(), 0},
      {&catalogue, 42, catalogueId},
  };
  for (const auto& c : cases) {
    // Each case edits a fresh copy, so one case's `talismanId` never leaks into the next.
    Json json = *c.json;
    json["talismanId"] = c.talismanId;
    const auto build = UserBuild::fromJson(json);
    // Streaming the `talismanId` value names the case that failed.
    ASSERT_TRUE(build) << c.talismanId;
    EXPECT_EQ(build->talisman().gearId, c.expected) << c.talismanId;
  }
}

TEST_F(BuildServiceForm, FromJsonReadsTheMembersOrGivesNoneOrFails) {
  auto source = SampleBuilds::full();
  source->id = 12;
  source->sortID = 3;
  source->name = "Mine";
  source->userID = 5;
  // The round trip gives `authorId` 5 because `toJson` writes the owner into the code as its
  // author.
  const auto build = UserBuild::fromJson(source->toJson());
  ASSERT_TRUE(build);
  EXPECT_EQ(build->id, 12);
  EXPECT_EQ(build->sortID, 3);
  EXPECT_EQ(build->name, "Mine");
  EXPECT_EQ(build->userID, 5);
  EXPECT_EQ(build->authorId, 5);
  EXPECT_EQ(slotDifferences(*source, *build, false, true), std::vector<std::string>{});

  Json json = source->toJson();
  json.erase("code");
  // A missing, empty or unreadable code gives nullptr instead of throwing, so a caller can skip
  // that build.
  EXPECT_EQ(UserBuild::fromJson(json), nullptr);
  json["code"] = "";
  EXPECT_EQ(UserBuild::fromJson(json), nullptr);
  json["code"] = "no code";
  EXPECT_EQ(UserBuild::fromJson(json), nullptr);

  // A wrong JSON type throws `DecodeError`, even for `code`: the number 7 throws, while the
  // unreadable string above only gave nullptr.
  const std::pair<const char*, Json> wrongTypes[] = {{"name", 7},     {"detail", false}, {"id", "x"},
                                                     {"sortId", "1"}, {"userId", "5"},   {"code", 7},
                                                     {"iconId", "x"}};
  for (const auto& [member, value] : wrongTypes) {
    Json bad = source->toJson();
    bad[member] = value;
    EXPECT_THROW(UserBuild::fromJson(bad), DecodeError) << member;
  }
}

// A default build has `userId` -1 and `id` 0, and it still reads back, with author and owner both
// -1.
TEST_F(BuildServiceForm, ANewBuildsJsonReadsBack) {
  const UserBuild fresh;
  const Json json = fresh.toJson();
  EXPECT_EQ(json["userId"], -1);
  EXPECT_EQ(json["id"], 0);
  const auto back = UserBuild::fromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->authorId, -1);
  EXPECT_EQ(back->userID, -1);
  EXPECT_EQ(back->name, fresh.name);
}

// The copy keeps the identity members and whatever the code carries, plus the custom talisman's
// id. Flags and custom data that the code does not hold come back reset, and the weapon type of a
// non-template weapon comes back as 0.
TEST_F(BuildServiceForm, ACopyKeepsWhatTheCodeHoldsAndTheTalismansId) {
  auto source = SampleBuilds::full();
  source->id = 8;
  source->userID = 21;
  source->authorId = 99;
  source->name = "Copied";
  source->modified = true;
  source->armor(0).custom = true;
  source->armor(0).skills = {{5, 1}};
  source->armor(0).customArmorId = 3;
  source->weapon(5).weaponType = 6;
  auto shapes = SampleBuilds::templates();
  const auto copy = source->copy();
  EXPECT_EQ(copy->id, 8);
  EXPECT_EQ(copy->userID, 21);
  EXPECT_EQ(copy->authorId, 99);
  EXPECT_EQ(copy->name, "Copied");
  EXPECT_EQ(slotDifferences(*source, *copy, true, true), std::vector<std::string>{});
  EXPECT_EQ(copy->talisman().gearId, SampleBuilds::kCustomTalismanId);
  EXPECT_FALSE(copy->modified);
  EXPECT_FALSE(copy->armor(0).custom);
  EXPECT_TRUE(copy->armor(0).skills.empty());
  EXPECT_EQ(copy->armor(0).customArmorId, 0);
  EXPECT_EQ(copy->weapon(5).weaponType, 0);
  // A template weapon keeps its type; the copy is independent of its source.
  const auto shapeCopy = shapes->copy();
  EXPECT_EQ(shapeCopy->weapon(5).weaponType, 10);
  // The copy's gem list is its own storage: clearing one of its gems leaves the template's gem
  // untouched.
  shapeCopy->armor(0).gems[0] = 0;
  EXPECT_NE(shapes->armor(0).gems[0], 0);
}

// The key ignores time, author and name: five seconds later, with another author and name, `b`
// still gets `a`'s key.
TEST_F(BuildServiceForm, EqualBuildsShareAUniqueKeyAcrossSeconds) {
  const auto a = SampleBuilds::full();
  const std::int64_t key = a->getUniqueKey();
  now_ += 5;
  const auto b = SampleBuilds::full();
  b->authorId = 4;
  b->name = "other name";
  EXPECT_EQ(b->getUniqueKey(), key);
  EXPECT_GE(key, 0);
  // The key fits in an unsigned 32-bit range.
  EXPECT_LE(key, 0xFFFFFFFFLL);
  std::set<std::int64_t> keys;
  for (const auto& [name, build] : SampleBuilds::all()) keys.insert(build->getUniqueKey());
  b->armor(0).gems[0] = 0;
  keys.insert(b->getUniqueKey());
  // The builds from `all()` give four keys, and `b` after its gem change gives a fifth that
  // matches none of them, so the set holds 5.
  EXPECT_EQ(keys.size(), 5u);
}

}  // namespace
