/*
 * Checks the gear records as the search stores and prints them. GearData has three JSON forms
 * (plain, template and weapon), and fromJson picks the subclass back from the form, so each test
 * round-trips through toJson and compares the results exactly. Decoding is strict: a missing
 * required key, a wrong kind, a bad skill-id key or a short array raises DecodeError. GearBuild
 * holds seven gear positions plus a gem map; its copy, JSON and slot sums are checked against
 * hand-counted cells. The decoration records (GemPrepareData and GemInfo) are checked for
 * identity, JSON key order and text.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gem_info.h"
#include "base/buildsim/records/talisman_data.h"
#include "base/sdk/core/decode_error.h"

namespace {

using Json = nlohmann::ordered_json;

// Sets only the part, the slot sizes and the slot types, with types defaulting to all zero. Every
// other field keeps GearData's defaults, so the slot-cell and JSON tests depend on those three
// values alone.
std::shared_ptr<GearData> gearWithSlots(std::int64_t part, std::array<std::int64_t, 3> sizes,
                                        std::array<std::int64_t, 3> types = {}) {
  auto gear = std::make_shared<GearData>();
  gear->part = part;
  gear->slotLevel = sizes;
  gear->slotType = types;
  return gear;
}

// ordered_json keeps insertion order, so this list shows the order in which toJson writes keys;
// the key-order checks depend on that.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

TEST(SearchRecords, EmptyGearAndSlotSums) {
  auto empty = GearData::empty();
  EXPECT_EQ(empty->part, -1);
  EXPECT_FALSE(empty->name.has_value());
  EXPECT_EQ(empty->setSkillLimit, (std::vector<std::int64_t>{0, 0}));
  EXPECT_EQ(empty->skillSlotSV.size(), 5u);
  EXPECT_EQ(empty->slotRating.bestSlots.size(), 6u);

  // Each sum adds its two counts, so {2, 0} gives 2 and {1, 0} gives 1; the sums stay stale until
  // updateSlotSums is called.
  GearData gear;
  gear.slotNumL1 = {2, 0};
  gear.slotNumL2 = {1, 0};
  gear.updateSlotSums();
  EXPECT_EQ(gear.slotNumL1Sum, 2);
  EXPECT_EQ(gear.slotNumL2Sum, 1);
}

TEST(SearchRecords, GearFormsRoundTripByType) {
  WeaponData weapon;
  weapon.gearId = 50331649;
  weapon.name = "W";
  weapon.skills.insert_or_assign(1234, 2);
  weapon.slotLevel = {3, 1, 0};
  weapon.customTimes = 0;
  // A weapon writes 22 keys, with name first and customTimes after gearDataType. A plain gear
  // writes 21 keys with gearDataType first, and a template writes 25.
  Json weaponJson = weapon.toJson();
  std::vector<std::string> keys = keysOf(weaponJson);
  ASSERT_EQ(keys.size(), 22u);
  EXPECT_EQ(keys[0], "name");
  EXPECT_EQ(keys[20], "gearDataType");
  EXPECT_EQ(keys[21], "customTimes");

  // fromJson must give back a WeaponData, not a plain GearData, or the weapon-only keys would be
  // lost on the second toJson.
  auto back = GearData::fromJson(weaponJson);
  ASSERT_NE(dynamic_cast<WeaponData*>(back.get()), nullptr);
  EXPECT_EQ(back->gearDataType, 2);
  EXPECT_EQ(back->skills.at(1234), 2);
  EXPECT_EQ(back->toJson(), weaponJson);

  GearTemplateData templ(3, 120, -1);
  templ.slotLevel = {2, 2, 0};
  Json templJson = templ.toJson();
  EXPECT_EQ(keysOf(templJson).size(), 25u);
  auto templBack = GearData::fromJson(templJson);
  auto* asTemplate = dynamic_cast<GearTemplateData*>(templBack.get());
  ASSERT_NE(asTemplate, nullptr);
  EXPECT_EQ(asTemplate->gearId, -1);
  EXPECT_EQ(asTemplate->maxDef, 120);
  EXPECT_EQ(templBack->toJson(), templJson);

  Json plainJson = gearWithSlots(2, {1, 0, 0})->toJson();
  EXPECT_EQ(keysOf(plainJson).front(), "gearDataType");
  EXPECT_EQ(keysOf(plainJson).size(), 21u);
  EXPECT_EQ(GearData::fromJson(plainJson)->toJson(), plainJson);
}

TEST(SearchRecords, GearOptionalKeysPerForm) {
  // Key removed, form, whether decoding still succeeds.
  struct Case {
    const char* key;
    int form;  // 0 plain, 1 template, 2 weapon
    bool decodes;
  } cases[] = {
      {"custom", 0, true},         {"def", 0, true},        {"resists", 0, true},
      {"userId", 0, true},         {"name", 0, true},       {"gearId", 0, false},
      {"skills", 0, false},        {"def", 2, true},        {"name", 2, true},
      {"custom", 2, false},        {"userId", 2, false},    {"resists", 2, false},
      {"setSkillLimit", 2, false}, {"weaponType", 1, true}, {"awakenWeapon", 1, true},
      {"weaponSkillId", 1, true},  {"maxDef", 1, false},    {"def", 1, false},
      {"custom", 1, false},
  };
  for (const auto& c : cases) {
    // Builds the gear in the form under test; the weapon needs an explicit shared_ptr<GearData> so
    // that all three branches of the conditional have one type.
    std::shared_ptr<GearData> gear = c.form == 0 ? std::make_shared<GearData>()
                                     : c.form == 1
                                         ? std::make_shared<GearTemplateData>(0, 5, 3)
                                         : std::shared_ptr<GearData>(std::make_shared<WeaponData>());
    // These fields are set away from their defaults, so each check below proves that the decoded
    // value is the default and not the value that was written.
    gear->def = 9;
    gear->custom = true;
    gear->userId = 4;
    gear->resists = {1, 1, 1, 1, 1};
    Json json = gear->toJson();
    json.erase(c.key);
    // Where removing the key must fail, decoding throws and the loop skips the default checks.
    if (!c.decodes) {
      EXPECT_THROW(GearData::fromJson(json), DecodeError) << c.key << " form " << c.form;
      continue;
    }
    auto back = GearData::fromJson(json);
    const std::string key = c.key;
    if (key == "custom") {
      EXPECT_FALSE(back->custom);
    }
    if (key == "def") {
      EXPECT_EQ(back->def, 0);
    }
    if (key == "resists") {
      EXPECT_EQ(back->resists, (std::array<std::int64_t, 5>{}));
    }
    if (key == "userId") {
      EXPECT_EQ(back->userId, 0);
    }
    if (key == "weaponType") {
      EXPECT_EQ(dynamic_cast<GearTemplateData&>(*back).weaponType, -1);
    }
  }
}

TEST(SearchRecords, GearDecodeRejectsBadKeysAndKinds) {
  Json json = gearWithSlots(0, {1, 0, 0})->toJson();
  // Skill keys are decimal text, and a leading minus is accepted, so "-5" decodes as -5.
  json["skills"] = Json::parse(R"({"1234":2,"-5":1})");
  auto gear = GearData::fromJson(json);
  EXPECT_EQ(gear->skills.at(1234), 2);
  EXPECT_EQ(gear->skills.at(-5), 1);
  // A real where an integer is wanted is truncated; reals read integers.
  json["part"] = 4.7;
  json["amSkillSV"] = 3;
  EXPECT_EQ(GearData::fromJson(json)->part, 4);
  EXPECT_EQ(GearData::fromJson(json)->amSkillSV, 3.0);

  // A key is rejected if it holds letters, a leading space, is empty, has a plus sign or is
  // written in hex.
  for (const char* bad : {R"({"12a":1})", R"({" 12":1})", R"({"":1})", R"({"+3":1})", R"({"0x10":1})"}) {
    json["skills"] = Json::parse(bad);
    EXPECT_THROW(GearData::fromJson(json), DecodeError) << bad;
  }
  json["skills"] = Json::object();
  // A string is refused even when its text is a number.
  json["part"] = "4";
  EXPECT_THROW(GearData::fromJson(json), DecodeError);
  json["part"] = 4;
  // slotLevel needs exactly three entries, so two entries throw.
  json["slotLevel"] = Json::array({1, 0});
  EXPECT_THROW(GearData::fromJson(json), DecodeError);
}

TEST(SearchRecords, TalismanNameUsesTheNameTable) {
  TalismanData talisman;
  talisman.skills = {SkillCondition(12, 2), SkillCondition(0, 0)};
  IdMap<std::string> names;
  names.insert_or_assign(12, "A");
  // Skill 12 prints its table name and level; skill 0 is not in the table, so its name is blank
  // but its level 0 still prints.
  EXPECT_EQ(talisman.name(names), "护石[A 2  0 ]");

  Json json = talisman.toJson();
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"id", "skills", "slots", "slotType", "rarity"}));
  EXPECT_EQ(TalismanData::fromJson(json).toJson(), json);
}

TEST(SearchRecords, SlotLevelCellsByGearKind) {
  struct Case {
    std::int64_t part;
    std::array<std::int64_t, 3> sizes;
    std::array<std::int64_t, 3> types;
    std::vector<std::size_t> cells;
  } cases[] = {
      {6, {3, 1, 0}, {1, 1, 1}, {7, 5, 0}},
      {5, {2, 1, 0}, {1, 0, 0}, {6, 1, 0}},
      {0, {4, 0, 0}, {1, 1, 1}, {4, 0, 0}},
  };
  // These cases trace the cell rule. On part 6, type-1 slots of sizes 3 and 1 land in cells 7 and
  // 5. On part 5, the type-1 size-2 slot lands in cell 6 and the type-0 size-1 slot in cell 1. On
  // part 0 the types are ignored, so size 4 lands in cell 4. In every case a size-0 slot counts in
  // cell 0.
  for (const auto& c : cases) {
    GearBuild build;
    build.gears[c.part] = gearWithSlots(c.part, c.sizes, c.types);
    std::array<std::int64_t, 9> expected{};
    // Each listed cell counts once, so cell 0 is counted even for an empty slot.
    for (auto cell : c.cells) ++expected[cell];
    EXPECT_EQ(build.getSlotLevelSum(), expected) << "part " << c.part;
  }
  // A default build has all seven positions null, so it reports an empty gear, and every sum is
  // zero.
  GearBuild empty;
  EXPECT_TRUE(empty.hasEmptyGear());
  EXPECT_EQ(empty.getSlotLevelSum(), (std::array<std::int64_t, 9>{}));
  EXPECT_EQ(empty.getSlotsSV(), (std::array<double, 2>{0.0, 0.0}));
}

TEST(SearchRecords, SlotsSVOfALoneTalisman) {
  auto talisman = gearWithSlots(5, {2, 1, 4}, {1, 0, 1});
  talisman->slotNumL1 = {1, 1};
  talisman->slotNumL2 = {0, 1};
  talisman->updateSlotSums();
  GearBuild build;
  build.gears[5] = talisman;
  // Here the two values equal the slot sums set above: 1 + 1 = 2 and 0 + 1 = 1.
  EXPECT_EQ(build.getSlotsSV(), (std::array<double, 2>{2.0, 1.0}));
}

TEST(SearchRecords, BuildCopySharesGearsOnly) {
  GearBuild build;
  build.id = 7;
  build.findWeaponSet = true;
  build.weaponSet[6] = 1;
  build.putInGems.push_back(GemPrepareData{});
  build.gears[0] = gearWithSlots(0, {1, 0, 0});
  build.gems.insert_or_assign(12, 1);

  // copy shares the gear pointers but starts id, findWeaponSet, weaponSet and putInGems afresh,
  // and it gives the gem map its own storage.
  GearBuild copy = build.copy();
  EXPECT_EQ(copy.id, 0);
  EXPECT_FALSE(copy.findWeaponSet);
  EXPECT_TRUE(copy.putInGems.empty());
  EXPECT_EQ(copy.weaponSet, (std::array<std::int64_t, 7>{}));
  EXPECT_EQ(copy.gears[0].get(), build.gears[0].get());
  copy.gems.insert_or_assign(40, 2);
  EXPECT_EQ(build.gems.size(), 1u);
}

TEST(SearchRecords, BuildJsonKeepsEmptyPositions) {
  GearBuild build;
  build.gears[0] = gearWithSlots(0, {1, 0, 0});
  build.gears[6] = std::make_shared<WeaponData>();
  build.gems.insert_or_assign(-2043, 2);
  build.decorBuilds.push_back({DecorCombo{}});
  Json json = build.toJson();
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"id", "gears", "gems", "logs", "decorBuilds",
                                                    "findWeaponSet", "weaponSet", "putInGems"}));
  // A position with no gear is written as null, so the array keeps its length and the indices stay
  // aligned with parts.
  EXPECT_TRUE(json["gears"][2].is_null());
  GearBuild back = GearBuild::fromJson(json);
  EXPECT_TRUE(back.hasEmptyGear());
  EXPECT_EQ(back.gears[2], nullptr);
  EXPECT_NE(dynamic_cast<const WeaponData*>(back.gears[6].get()), nullptr);
  EXPECT_EQ(back.toJson(), json);

  // Removing an entry leaves six positions, and decoding refuses a gears array of the wrong
  // length.
  json["gears"].erase(6);
  EXPECT_THROW(GearBuild::fromJson(json), DecodeError);
}

TEST(SearchRecords, GemsSplitByDecorationKind) {
  GearBuild build;
  build.gems.insert_or_assign(12, 1);
  build.gems.insert_or_assign(-2043, 2);
  build.gems.insert_or_assign(40, 1);
  auto kindOf = [](std::int64_t id) -> std::int64_t { return id == 12 ? 0 : id == 40 ? 1 : -1; };
  // The map keeps insertion order. Here ids of kind 0 and -1 go to the weapon list and kind 1 goes
  // to the armour list, so 12 comes before -2043.
  auto weapon = build.getGems(true, kindOf);
  auto armour = build.getGems(false, kindOf);
  ASSERT_EQ(weapon.size(), 2u);
  EXPECT_EQ(weapon.nth(0)->first, 12);
  EXPECT_EQ(weapon.nth(1)->first, -2043);
  EXPECT_EQ(weapon.at(-2043), 2);
  ASSERT_EQ(armour.size(), 1u);
  EXPECT_EQ(armour.at(40), 1);
}

TEST(SearchRecords, DecorationRecordsIdentityAndForms) {
  GemPrepareData a;
  a.gemId = 33554433;
  a.name = "first";
  GemPrepareData b = a;
  b.name = "second";
  b.gemSize = 3;
  // Equality and hashing ignore name and gemSize, so the set keeps one of the two.
  EXPECT_EQ(a, b);
  std::unordered_set<GemPrepareData> set{a, b};
  EXPECT_EQ(set.size(), 1u);

  Json json = b.toJson();
  EXPECT_EQ(keysOf(json), (std::vector<std::string>{"gemId", "gemSize", "skillId1", "skillLevel1", "skillId2",
                                                    "skillLevel2", "decorType", "name"}));
  json.erase("name");
  // name is the only optional key; without it, decoding leaves the name empty and keeps the other
  // fields.
  EXPECT_FALSE(GemPrepareData::fromJson(json).name.has_value());
  EXPECT_EQ(GemPrepareData::fromJson(json).gemSize, 3);
  EXPECT_EQ(b.toString(), "second (33554433) S3L0L0");

  GemInfo templ{-1232, 2, 3, 0};
  // A negative id with no name lookup prints the skill id without its sign, followed by the
  // template label.
  EXPECT_EQ(templ.toString(nullptr), "GemInfo SkillId: 1232技能装饰品模板 x3 0");
  GemInfo real{40, 1, 2, 1};
  EXPECT_EQ(real.toString([](std::int64_t) { return std::string("Gem"); }), "GemInfo GemId: Gem x2 1");
}

TEST(SearchRecords, GearTextForms) {
  WeaponData weapon;
  weapon.gearId = 9;
  weapon.slotLevel = {3, 1, 0};
  weapon.amSkillSV = 1.5;
  const std::string text = weapon.toString();
  // rfind with position 0 only matches at the start, so this is a starts-with check.
  EXPECT_EQ(
      text.rfind("WeaponData:null:[9 9 插槽3|1|0 客制插槽 0] 技能折算SV总和 [1.5] 技能插槽分类SV [[0.0, 0.0",
                 0),
      0u);

  GearBuild build;
  build.gears[0] = gearWithSlots(0, {1, 0, 0});
  build.gems.insert_or_assign(12, 1);
  const std::string buildText = build.toString();
  EXPECT_EQ(buildText.rfind("Build: \n[1]GearData:[null] Id0 插槽[[1, 0, 0]]", 0), 0u);
  // Position 2 has no gear, so it prints the empty marker on its own line.
  EXPECT_NE(buildText.find("[2]<空>\n"), std::string::npos);
  EXPECT_TRUE(buildText.ends_with("GemId: 12 x1\n======\n"));
}

}  // namespace
