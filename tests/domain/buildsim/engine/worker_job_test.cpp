/*
 * Checks a worker job's JSON text: the member order, nested id maps written as string-keyed
 * objects, a round trip back to identical text, defaults for the optional members, DecodeError for
 * missing required ones, and the floor-division split of check ids.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/decode_error.h"
#include "domain/buildsim/engine/worker_load.h"

namespace {

using Json = nlohmann::ordered_json;

// One decoration count (12 → 3) and one talisman with skill 12, so the JSON holds both an id map
// and a list.
WorkerLoad sampleJob() {
  IdMap<std::int64_t> decors;
  decors.insert_or_assign(12, 3);
  TalismanData talisman;
  talisman.id = 4;
  talisman.skills = {SkillCondition(12, 1)};
  WorkerUserSettings settings(SimulatorPreset().toConditionData(), {1, 1, 1, 1}, decors, {talisman}, {});
  return WorkerLoad(WorkerCache(), settings);
}

TEST(WorkerJob, JobTextRoundTrips) {
  WorkerLoad job = sampleJob();
  WorkerExtraSearchCache checks;
  checks.good.insert_or_assign(-1, 2);
  checks.bad.insert_or_assign(12, 4);
  checks.checkIDs = {-101, 1203};
  job.escache = checks;
  job.syncTime = 0;
  const std::string text = job.toJsonText();
  const Json json = Json::parse(text);
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  // ordered_json keeps members in the order they were written, so this pins the order toJsonText
  // emits.
  EXPECT_EQ(keys, (std::vector<std::string>{"wc", "settings", "syncTime", "escache"}));
  EXPECT_EQ(json["settings"]["userDecors"].dump(), R"({"12":3})");
  EXPECT_EQ(json["escache"].dump(), R"({"good":{"-1":2},"bad":{"12":4},"checkIDs":[-101,1203]})");

  WorkerLoad back = WorkerLoad::fromJsonText(text);
  // Encoding the decoded job again must give the same text.
  EXPECT_EQ(back.toJsonText(), text);
  EXPECT_EQ(back.settings.userDecors.at(12), 3);
  ASSERT_TRUE(back.escache.has_value());
  EXPECT_EQ(back.escache->bad.at(12), 4);
  EXPECT_EQ(back.settings.userTalismans.at(0).skills.at(0).skillId, 12);

  // Truncated text must come out as DecodeError rather than as any other exception type.
  EXPECT_THROW(WorkerLoad::fromJsonText("{\"wc\":"), DecodeError);
}

TEST(WorkerJob, OptionalMembersTakeTheirDefaults) {
  Json json = sampleJob().toJson();
  EXPECT_TRUE(json["escache"].is_null());
  EXPECT_FALSE(WorkerLoad::fromJson(json).escache.has_value());
  json.erase("escache");
  EXPECT_FALSE(WorkerLoad::fromJson(json).escache.has_value());

  json["settings"].erase("algorithmVersion");
  // A missing algorithmVersion decodes as 5; the numbers 4.0 and 2999.9 show that floating values
  // lose their fraction.
  EXPECT_EQ(WorkerLoad::fromJson(json).settings.algorithmVersion, 5);
  json["settings"]["algorithmVersion"] = 4.0;
  EXPECT_EQ(WorkerLoad::fromJson(json).settings.algorithmVersion, 4);
  json["syncTime"] = 2999.9;
  EXPECT_EQ(WorkerLoad::fromJson(json).syncTime, 2999);

  // Each required member is removed from its own copy, so one missing member cannot hide another.
  for (const char* required : {"conditions", "dataset", "userDecors", "userTalismans", "userArmors"}) {
    Json broken = json;
    broken["settings"].erase(required);
    EXPECT_THROW(WorkerLoad::fromJson(broken), DecodeError) << required;
  }
  json.erase("syncTime");
  EXPECT_THROW(WorkerLoad::fromJson(json), DecodeError);
}

TEST(WorkerJob, CheckIdsSplitWithFloorDivision) {
  struct Case {
    std::int64_t id;
    CheckKey split;
  } cases[] = {{-97, {-1, 3}},
               {-599, {-6, 1}},
               {-697, {-7, 3}},
               {701, {7, 1}},
               {1203, {12, 3}},
               {-101, {-2, 99}},
               {1677729705, {16777297, 5}}};
  // The split is the floored id / 100 and the remainder: for -97, the floor of -0.97 is -1, and
  // -97 - (-100) = 3; for -101, it gives -2 and 99.
  for (const auto& c : cases) EXPECT_EQ(splitCheckId(c.id), c.split) << c.id;
}

}  // namespace
