/*
 * Checks that a WorkerCache survives encoding to JSON and decoding back. A sample cache with most
 * members filled is round-tripped and compared both as text and as maps. Further tests pin the
 * JSON shape: whole-number reals accept integer input, members appear in a fixed order, unfilled
 * members encode as empty objects, and integer map keys become decimal strings at every nesting
 * level. Broken input, either a non-numeric key or a missing member, must throw DecodeError.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/slot_layouts.h"
#include "base/sdk/core/decode_error.h"
#include "domain/buildsim/engine/worker_cache.h"

namespace {

using Json = nlohmann::ordered_json;

// Fills only the first skill slot, at level 1 with decoration type 1, which is all these tests
// need from a gem.
GemPrepareData gem(std::int64_t id, std::int64_t skill, std::int64_t size) {
  GemPrepareData g;
  g.gemId = id;
  g.gemSize = size;
  g.skillId1 = skill;
  g.skillLevel1 = 1;
  g.decorType = 1;
  g.name = "gem " + std::to_string(id);
  return g;
}

// A cache with every kind of member filled, ids large enough to need 64 bits when multiplied.
WorkerCache sampleCache() {
  WorkerCache wc;
  IdMap<std::int64_t> lv1;
  // The larger id is inserted first, so the nth(0) check in the round-trip test can tell insertion
  // order apart from ascending key order: sorting would put 12 first.
  lv1.insert_or_assign(16777297, 1);
  lv1.insert_or_assign(12, 3);
  wc.cachedSkillLv1GemSize = makeShared(std::move(lv1));
  wc.cachedArmorSlotCombos = makeShared(slotLayoutKeys());
  wc.cachedWeaponSlotCombos = makeShared(slotLayoutKeys());
  IdMap<double> sv;
  sv.insert_or_assign(16777297, 0.5);
  // A whole-number real, used by RealsReadFromIntegers to see how the encoder writes 100.0.
  sv.insert_or_assign(12, 100.0);
  wc.cachedSkillSV = makeShared(std::move(sv));
  IdMap<std::int64_t> types;
  types.insert_or_assign(16777297, 3);
  wc.cachedSkillType = makeShared(std::move(types));
  DecorMap unique;
  unique.insert_or_assign(12, gem(33554433, 12, 3));
  wc.cachedUniqueDecors = makeShared(std::move(unique));
  DecorListMap normal;
  normal.insert_or_assign(
      16777297, std::vector<GemPrepareData>{gem(33554434, 16777297, 1), gem(33554435, 16777297, 2)});
  wc.cachedNormalDecors = makeShared(std::move(normal));

  IdMap<WorkerSkillRow> skills;
  skills.insert_or_assign(16777297, WorkerSkillRow{16777297, 3, 0.5});
  skills.insert_or_assign(12, WorkerSkillRow{12, 5, 100.0});
  wc.skillTable = makeShared(std::move(skills));
  IdMap<WorkerDecorRow> decors;
  decors.insert_or_assign(33554433, WorkerDecorRow{33554433, 4, 3, 12, 1, 0, 0});
  wc.decorTable = makeShared(std::move(decors));
  IdMap<WorkerArmorRow> armour;
  armour.insert_or_assign(
      41943041,
      WorkerArmorRow{41943041, 2, 8, 60, {1, -2, 0, 3, 5}, {3, 1, 0}, std::vector<SkillCondition>(7)});
  wc.armorTable = makeShared(std::move(armour));
  IdMap<WorkerAmuletRow> amulets;
  amulets.insert_or_assign(37748737, WorkerAmuletRow{37748737, 5, {{12, 2}, {0, 0}, {0, 0}}});
  wc.amuletTable = makeShared(std::move(amulets));
  IdMap<WorkerWeaponRow> weapons;
  weapons.insert_or_assign(50331649,
                           WorkerWeaponRow{50331649, 0, 15, 0, {2, 0, 0}, std::vector<SkillCondition>(4)});
  wc.weaponTable = makeShared(std::move(weapons));
  IdMap<std::string> names;
  // A non-ASCII name checks that UTF-8 text passes through encode and decode.
  names.insert_or_assign(12, "Skill 十二");
  names.insert_or_assign(50331649, "Blade");
  wc.cachedGearNames = makeShared(std::move(names));
  return wc;
}

// Comparing the re-encoded text with the first encoding covers member order, key order and number
// formatting, which map equality alone would miss.
TEST(WorkerCache, EncodeDecodeGivesEqualMapsWithIntegerKeys) {
  const WorkerCache wc = sampleCache();
  const std::string text = wc.toJson().dump();
  const WorkerCache back = WorkerCache::fromJson(Json::parse(text));
  EXPECT_EQ(back.toJson().dump(), text);
  EXPECT_EQ(*back.armorTable, *wc.armorTable);
  EXPECT_EQ(*back.weaponTable, *wc.weaponTable);
  EXPECT_EQ(*back.skillTable, *wc.skillTable);
  EXPECT_EQ(back.cachedSkillSV->at(16777297), 0.5);
  EXPECT_EQ(back.cachedNormalDecors->at(16777297).size(), 2u);
  EXPECT_EQ(*back.cachedGearNames->at(12).data(), *"Skill 十二");
  // Order of the decoded maps is the order of the text.
  EXPECT_EQ(back.cachedSkillLv1GemSize->nth(0)->first, 16777297);
}

// Integers must be accepted wherever a real is expected, and a re-encode must write them back as
// reals.
TEST(WorkerCache, RealsReadFromIntegers) {
  Json json = sampleCache().toJson();
  // The encoder writes a whole real with its ".0", so an integer in the input can be told apart
  // from what the encoder itself wrote.
  EXPECT_EQ(json["skillTable"]["12"]["skillSv"].dump(), "100.0");
  json["skillTable"]["12"]["skillSv"] = 100;
  json["cachedSkillSV"]["12"] = 100;
  const WorkerCache back = WorkerCache::fromJson(json);
  EXPECT_EQ(back.skillTable->at(12).skillSv, 100.0);
  EXPECT_EQ(back.cachedSkillSV->at(12), 100.0);
  EXPECT_EQ(back.toJson()["skillTable"]["12"]["skillSv"].dump(), "100.0");
}

// The member order is fixed whatever the cache holds, and members sampleCache leaves unset still
// appear.
TEST(WorkerCache, MembersInFieldOrderAndEmptyOnesAsObjects) {
  const Json json = sampleCache().toJson();
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"cachedDecorCombos",
                                            "cachedL1DecorsMapBySkillId",
                                            "cachedL2DecorsMapBySkillId",
                                            "cachedDecorTemplates",
                                            "cachedSkillLv1GemSize",
                                            "cachedArmorSlotCombos",
                                            "cachedWeaponSlotCombos",
                                            "cachedSkillSV",
                                            "cachedSkillType",
                                            "cachedUniqueDecors",
                                            "cachedFlexibleDecors",
                                            "cachedNormalDecors",
                                            "skillTable",
                                            "decorTable",
                                            "armorTable",
                                            "amuletTable",
                                            "weaponTable",
                                            "cachedGearNames",
                                            "cachedRelatedSkillAmulets",
                                            "cachedMaxWeaponSkillLevelsFromAmulets"}));
  // These seven members are never filled by sampleCache; each must encode as "{}" rather than null
  // or be left out.
  for (const char* empty : {"cachedL1DecorsMapBySkillId", "cachedL2DecorsMapBySkillId", "cachedDecorCombos",
                            "cachedDecorTemplates", "cachedFlexibleDecors", "cachedRelatedSkillAmulets",
                            "cachedMaxWeaponSkillLevelsFromAmulets"}) {
    EXPECT_EQ(json[empty].dump(), "{}") << empty;
  }
  // Pins the armour row layout: id, part, rarity, initdef, resists, slots, then skills, each skill
  // carrying an empty methods array.
  EXPECT_EQ(
      json["armorTable"]["41943041"].dump(),
      R"({"id":41943041,"part":2,"rarity":8,"initdef":60,"resists":[1,-2,0,3,5],"slots":[3,1,0],"skills":[)"
      R"({"skillId":0,"level":0,"methods":[]},{"skillId":0,"level":0,"methods":[]},)"
      R"({"skillId":0,"level":0,"methods":[]},{"skillId":0,"level":0,"methods":[]},)"
      R"({"skillId":0,"level":0,"methods":[]},{"skillId":0,"level":0,"methods":[]},)"
      R"({"skillId":0,"level":0,"methods":[]}]})");
}

// Builds two-level and three-level nested maps, including a negative key, to check that every
// level keys by decimal string.
TEST(WorkerCache, NestedMapsKeepDecimalKeysAtEveryLevel) {
  WorkerCache wc;
  DecorTemplateCache templates;
  IdMap<IdMap<std::int64_t>> middle;
  IdMap<std::int64_t> inner;
  inner.insert_or_assign(-3, 4);
  middle.insert_or_assign(2, inner);
  templates.insert_or_assign(16777216, middle);
  wc.cachedDecorTemplates = makeShared(std::move(templates));
  DecorComboCache combos;
  DecorCombo combo;
  combo.decorIdUsed.insert_or_assign(33554433, 2);
  IdMap<std::vector<DecorCombo>> byLevel;
  byLevel.insert_or_assign(3, std::vector<DecorCombo>{combo});
  combos.insert_or_assign(12, byLevel);
  wc.cachedDecorCombos = makeShared(std::move(combos));

  const Json json = wc.toJson();
  // The negative key -3 becomes "-3", and each outer level is keyed the same way.
  EXPECT_EQ(json["cachedDecorTemplates"].dump(), R"({"16777216":{"2":{"-3":4}}})");
  EXPECT_EQ(json["cachedDecorCombos"]["12"]["3"][0]["decorIdUsed"].dump(), R"({"33554433":2})");
  const WorkerCache back = WorkerCache::fromJson(json);
  EXPECT_EQ(back.cachedDecorTemplates->at(16777216).at(2).at(-3), 4);
  EXPECT_EQ(back.toJson(), json);

  Json broken = json;
  // A key that does not parse as an integer, even deep inside a nested map, fails the whole
  // decode.
  broken["cachedDecorTemplates"]["16777216"]["x"] = Json::object();
  EXPECT_THROW(WorkerCache::fromJson(broken), DecodeError);
  broken = json;
  // A missing amuletTable also throws, so that member is required on decode rather than defaulted
  // to empty.
  broken.erase("amuletTable");
  EXPECT_THROW(WorkerCache::fromJson(broken), DecodeError);
}

}  // namespace
