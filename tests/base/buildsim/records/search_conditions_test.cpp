/*
 * Checks SimulatorPreset, the stored search setup, and the ConditionData built from it. The preset
 * is stored as JSON text with a fixed key order and skills sorted by id. Absent or null keys read
 * as defaults, while unreadable or wrongly sized stored text falls back to the default preset and
 * logs one warning. toConditionData shares the preset's list objects and skill objects but not its
 * skill list, and copy separates everything. Condition decoding is strict, and reset keeps only
 * the sex condition.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/logger.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(SearchRecords, DefaultPresetStoresItsExactText) {
  // The stored text must match character for character, including key order and no spaces.
  EXPECT_EQ(SimulatorPreset().toJsonText(),
            R"({"skill":[],"weapon":[0,0,0],"excludeArmor":[],"excludeTalisman":[],"excludeWeapon":[],)"
            R"("lockGear":[0,0,0,0,0,0,0],"decor":[0,1,0],"emptyslot":[0,0,0,0,0,0,0,0],"sex":[0],)"
            R"("hr":[0,1,2],"max":100})");
}

TEST(SearchRecords, PresetStoresSkillsSortedAndKeepsItsOwnOrder) {
  SimulatorPreset preset;
  for (std::int64_t id : {300, 12, 45}) preset.skill.push_back(std::make_shared<SkillCondition>(id, 2));
  // Only the written form is sorted; the preset's own list stays in insertion order, 300, 12, 45.
  EXPECT_EQ(preset.toJson()["skill"].dump(), "[[12,2],[45,2],[300,2]]");
  EXPECT_EQ(preset.skill[0]->skillId, 300);
  EXPECT_EQ(preset.skill[2]->skillId, 45);

  // Read back, the stored order is the order of the list.
  SimulatorPreset back = SimulatorPreset::fromJson(preset.toJson());
  ASSERT_EQ(back.skill.size(), 3u);
  EXPECT_EQ(back.skill[0]->skillId, 12);
  EXPECT_TRUE(back.skill[0]->methods.empty());
}

TEST(SearchRecords, PresetReadsAbsentKeysAsDefaultsAndPadsFreeSlots) {
  Json stored = Json::parse(R"({"skill":[[7,1]],"weapon":[1,2,19],"excludeArmor":[5],"excludeTalisman":[-3],)"
                            R"("lockGear":[0,0,0,0,0,0,0],"decor":[0,0,1],"emptyslot":[1,2,3],"sex":[0]})");
  SimulatorPreset preset = SimulatorPreset::fromJson(stored);
  EXPECT_TRUE(preset.excludeWeapon.empty());
  EXPECT_EQ(*preset.hr, (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(preset.max, 100);
  // A stored emptyslot shorter than eight entries is padded with zeros to eight.
  EXPECT_EQ(*preset.emptyslot, (std::vector<std::int64_t>{1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(*preset.weapon, (std::vector<std::int64_t>{1, 2, 19}));

  // A null value reads the same as an absent key.
  stored["excludeWeapon"] = nullptr;
  stored["hr"] = nullptr;
  stored["max"] = 500;
  preset = SimulatorPreset::fromJson(stored);
  EXPECT_TRUE(preset.excludeWeapon.empty());
  EXPECT_EQ(preset.hr.size(), 3u);
  EXPECT_EQ(SimulatorPreset::fromJson(preset.toJson()).max, 500);
}

TEST(SearchRecords, UnreadableStoredPresetGivesDefaultsWithAWarning) {
  std::vector<std::string> warnings;
  // Collects only WARNING records, so the count check below sees exactly one warning per
  // unreadable text.
  auto sub = Logger::listen([&](const LogRecord& r) {
    if (r.level == LogLevel::WARNING) warnings.push_back(r.message);
  });
  // Broken text, then lists of another length than the search cards index.
  std::vector<std::string> texts = {"", "{not json", R"({"skill":[]})",
                                    R"({"skill":[["a",1]],"weapon":[0,0,0]})"};
  // An empty array for any fixed-length list makes the whole text unreadable, not just that key.
  for (const char* key : {"weapon", "lockGear", "decor", "sex", "hr"}) {
    nlohmann::ordered_json stored = SimulatorPreset().toJson();
    stored[key] = nlohmann::ordered_json::array();
    texts.push_back(stored.dump());
  }
  nlohmann::ordered_json nineSlots = SimulatorPreset().toJson();
  // Nine free-slot entries are refused, while the three entries seen earlier are padded.
  nineSlots["emptyslot"].push_back(0);
  texts.push_back(nineSlots.dump());
  for (const std::string& text : texts) {
    bool decoded = true;
    SimulatorPreset preset = SimulatorPreset::fromStoredText(text, &decoded);
    EXPECT_FALSE(decoded) << text;
    EXPECT_EQ(preset.toJsonText(), SimulatorPreset().toJsonText()) << text;
  }
  EXPECT_EQ(warnings.size(), texts.size());

  bool decoded = false;
  SimulatorPreset::fromStoredText(SimulatorPreset().toJsonText(), &decoded);
  EXPECT_TRUE(decoded);
}

TEST(SearchRecords, NeedSpListsSkillsThenTheEightFreeSlotKeys) {
  SimulatorPreset preset;
  auto keysOf = [](const IdMap<std::int64_t>& map) {
    std::vector<std::int64_t> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
  };
  // With no skills, the eight free-slot keys -1 to -8 are still listed; the entry at emptyslot
  // index i is keyed -(i + 1).
  EXPECT_EQ(keysOf(preset.getNeedSp()), (std::vector<std::int64_t>{-1, -2, -3, -4, -5, -6, -7, -8}));

  preset.skill.push_back(std::make_shared<SkillCondition>(12, 3));
  preset.skill.push_back(std::make_shared<SkillCondition>(40, 2));
  preset.skill.push_back(std::make_shared<SkillCondition>(12, 1));
  preset.emptyslot[5] = 2;
  IdMap<std::int64_t> need = preset.getNeedSp();
  // Skill 12 keeps its first position while its value becomes the last level given, 1;
  // emptyslot[5] = 2 shows up as key -6.
  EXPECT_EQ(keysOf(need), (std::vector<std::int64_t>{12, 40, -1, -2, -3, -4, -5, -6, -7, -8}));
  EXPECT_EQ(need.at(12), 1);
  EXPECT_EQ(need.at(-6), 2);
}

TEST(SearchRecords, ConditionsShareThePresetListsButNotItsSkillList) {
  SimulatorPreset preset;
  preset.skill.push_back(std::make_shared<SkillCondition>(12, 3));
  ConditionData conditions = preset.toConditionData();

  preset.excludeArmor.push_back(77);
  preset.skill.push_back(std::make_shared<SkillCondition>(40, 1));
  // The exclude list is the same object, so an id added to the preset later shows in the
  // conditions.
  EXPECT_EQ(*conditions.excludedArmorConditions, (std::vector<std::int64_t>{77}));
  EXPECT_EQ(conditions.skillConditions.size(), 1u);
  // The skill objects themselves are the preset's.
  preset.skill[0]->level = 5;
  EXPECT_EQ(conditions.skillConditions[0]->level, 5);
  EXPECT_TRUE(conditions.emptySlotsConditions.sharesWith(preset.emptyslot));
  EXPECT_TRUE(conditions.hunterRankConditions.sharesWith(preset.hr));
  EXPECT_EQ(conditions.maxResultConditions, 100);

  // copy gives every list and skill object its own storage, so the writes below leave both the
  // conditions and the preset untouched.
  ConditionData copy = conditions.copy();
  EXPECT_EQ(copy.toJson(), conditions.toJson());
  copy.emptySlotsConditions[0] = 4;
  copy.skillConditions[0]->level = 1;
  EXPECT_EQ(conditions.emptySlotsConditions[0], 0);
  EXPECT_EQ(preset.skill[0]->level, 5);
  EXPECT_FALSE(copy.excludedArmorConditions.sharesWith(conditions.excludedArmorConditions));
}

TEST(SearchRecords, ConditionsResetKeepsSexAndDecodeIsStrict) {
  ConditionData conditions = SimulatorPreset().toConditionData();
  conditions.sexConditions[0] = 1;
  // reset keeps the sex condition, sets the result cap to 200 and empties the rank and locked-gear
  // lists.
  conditions.reset();
  EXPECT_EQ(conditions.sexConditions[0], 1);
  EXPECT_EQ(conditions.maxResultConditions, 200);
  EXPECT_TRUE(conditions.hunterRankConditions.empty());
  EXPECT_TRUE(conditions.lockedGearConditions.empty());

  Json json = SimulatorPreset().toConditionData().toJson();
  // A real is truncated when read into the integer cap, so 12.9 becomes 12.
  json["maxResultConditions"] = 12.9;
  EXPECT_EQ(ConditionData::fromJson(json).maxResultConditions, 12);
  json.erase("sexConditions");
  EXPECT_THROW(ConditionData::fromJson(json), DecodeError);

  // level may be absent and reads as 0, but methods is required.
  EXPECT_EQ(SkillCondition::fromJson(Json::parse(R"({"skillId":9,"methods":[]})")).level, 0);
  EXPECT_THROW(SkillCondition::fromJson(Json::parse(R"({"skillId":9,"level":1})")), DecodeError);
}

TEST(SearchRecords, ConditionsTextHasOneLinePerFieldButSex) {
  ConditionData conditions;
  conditions.skillConditions.push_back(std::make_shared<SkillCondition>(12, 3));
  const std::string text = conditions.toString();
  // Each field is followed by a newline and four spaces, which is why the text ends with that
  // indent.
  EXPECT_EQ(
      text.rfind("gemConditions [0, 1, 0]\n    weaponCondition [0, 0, 0]\n    skillConditions [12 3, []]", 0),
      0u);
  EXPECT_EQ(text.find("sexConditions"), std::string::npos);
  EXPECT_TRUE(text.ends_with("emptySlotsConditions [0, 0, 0, 0, 0, 0, 0, 0]\n    "));
}

}  // namespace
