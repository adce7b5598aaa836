// Saved builds through the stand-in service: the service form saved, synced back and decoded,
// and a malformed build in a sync reply skipped while the others are kept.
#include <gtest/gtest.h>

#include "domain/gamedata/share_code/bit_operator.h"
#include "generated_set.h"
#include "stand_in_user_fixture.h"
#include "support/console_capture.h"
#include "support/fixture_builds.h"

namespace {

class BuildServiceFormStandIn : public StandInUserFixture {
 protected:
  void SetUp() override {
    StandInUserFixture::SetUp();
    loadSmallSet();
  }

  ResponseData post(const std::string& path, Json body) {
    std::optional<ResponseData> reply;
    Dizezo::request(
        path, [&](ResponseData rd) { reply = std::move(rd); }, std::move(body));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 20000));
    return reply.value_or(ResponseData{});
  }

  void applySync() {
    const ResponseData reply = sync();
    ASSERT_TRUE(reply.ok()) << reply.error.value_or("");
    env_->ud->reset();
    env_->ud->updateUserData(reply.data["userData"]);
  }

  ConsoleLines console_;
};

TEST_F(BuildServiceFormStandIn, ASavedBuildReturnsThroughTheSync) {
  const auto build = SampleBuilds::full();
  build->name = "Saved";
  const ResponseData saved = post("/user/builds/save", {{"build", build->toJson()}});
  ASSERT_TRUE(saved.ok()) << saved.error.value_or("");

  applySync();
  ASSERT_EQ(env_->ud->builds.size(), 1u);
  const UserBuild& back = *env_->ud->builds[0];
  EXPECT_EQ(back.id, saved.data["id"]);
  EXPECT_GT(back.id, 0);
  EXPECT_EQ(back.name, "Saved");
  EXPECT_EQ(back.talisman().gearId, SampleBuilds::kCustomTalismanId);
  // A new build's code carries its owner -1 as author; the service then names the owner.
  EXPECT_EQ(back.authorId, -1);
  EXPECT_GT(back.userID, 0);
  EXPECT_EQ(fixture_builds::slotDifferences(*build, back, false, true), std::vector<std::string>{});
  EXPECT_TRUE(env_->ui->confirms.empty());
}

TEST_F(BuildServiceFormStandIn, AMalformedBuildIsSkippedAndTheOthersKept) {
  Json builds = Json::array();
  for (const auto& [name, build] : SampleBuilds::all()) {
    Json json = build->toJson();
    json["id"] = static_cast<std::int64_t>(builds.size()) + 1;
    json["sortId"] = static_cast<std::int64_t>(builds.size());
    if (name == "templates") json["name"] = 12;
    builds.push_back(json);
  }
  standIn_->script({{"path", "/user/sync"},
                    {"status", 200},
                    {"body", Json({{"userData", {{"userBuilds", {{"builds", builds}}}}}}).dump()}});
  applySync();
  std::vector<std::int64_t> ids;
  for (const auto& b : env_->ud->builds) ids.push_back(b->id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 4}));
  EXPECT_NE(allLogs().find("sync: skipped a malformed build"), std::string::npos);
  EXPECT_TRUE(env_->ui->confirms.empty());
  EXPECT_TRUE(Dizezo::isLogin());
}

// A save cut off half-way left a stored row of "{}", and every later sync showed "Please update
// the app!" and signed the user out. A build whose code is missing or unreadable is the service's
// damaged data: it is skipped with one log line and the sync goes on; only a build of a newer
// program still asks for the update.
TEST_F(BuildServiceFormStandIn, DamagedBuildsAreSkippedAndOnlyANewerProgramsBuildAsksForTheUpdate) {
  const Json good = [] {
    Json json = SampleBuilds::full()->toJson();
    json["id"] = 1;
    json["sortId"] = 1;
    return json;
  }();
  // A code of `version` for `game`, everything after its header zero.
  const auto header = [](std::uint64_t version, std::uint64_t game) {
    BitOperator bits(1497);
    bits.writeBits(0x515952, 24);
    bits.writeBits(game, 8);
    bits.writeBits(version, 16);
    return bits.toBase64(0);
  };
  Json noCode = {{"id", 2}, {"sortId", 2}}, garbage = good, otherGame = good;
  garbage["id"] = 3;
  garbage["code"] = "not a share code";
  otherGame["id"] = 4;
  otherGame["code"] = header(6, 31);
  Json newer = good;
  newer["id"] = 5;
  newer["code"] = header(7, 217);
  const auto syncWith = [&](const Json& builds) {
    standIn_->script({{"path", "/user/sync"},
                      {"status", 200},
                      {"body", Json({{"userData", {{"userBuilds", {{"builds", builds}}}}}}).dump()}});
    applySync();
  };

  syncWith({noCode, good, garbage, otherGame});
  ASSERT_EQ(env_->ud->builds.size(), 1u);
  EXPECT_EQ(env_->ud->builds[0]->id, 1);
  EXPECT_TRUE(env_->ui->confirms.empty());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(loginCalls_.empty());
  const std::string logs = allLogs();
  const auto line = logs.find("sync: skipped 3 saved build(s) whose share code cannot be read");
  EXPECT_NE(line, std::string::npos) << logs;
  EXPECT_EQ(logs.find("sync: skipped", line + 1), std::string::npos);

  syncWith({good, newer});
  EXPECT_EQ(env_->ui->confirms.size(), 1u);
  EXPECT_FALSE(Dizezo::isLogin());
}

}  // namespace
