// Sync replies fetched from the stand-in through the request layer, then applied as the shell's
// sync handler does (reset, then updateUserData).
#include <gtest/gtest.h>

#include <build_settings.h>

#include "stand_in_user_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// A talisman exactly as the service sends it. A parsed talisman's toJson must give this object
// back unchanged.
Json talisman(std::int64_t id, std::int64_t sortId) {
  return {{"id", id},
          {"userId", 1},
          {"skills",
           {{{"skillId", 16777216}, {"level", 2}},
            {{"skillId", 0}, {"level", 0}},
            {{"skillId", 0}, {"level", 0}}}},
          {"slots", {6, 1, 0}},
          {"sortId", sortId},
          {"rarity", 7},
          {"lastModifiedTime", 1700000000}};
}

// Builds whose code is "newer" are the ones the test decoder refuses.
Json build(std::int64_t id, std::int64_t sortId, const std::string& code = "ok") {
  return {
      {"id", id}, {"userId", 1}, {"sortId", sortId}, {"name", "build " + std::to_string(id)}, {"code", code}};
}

// Each list is wrapped in an object under a member of the list's own name. The sortIds are out of
// order (talismans 300, 100, 200) so the sort on load can be checked. The talisman stars hold
// mixed JSON values.
Json fullReply() {
  return {
      {"userBase",
       {{"decors", {{"decors", {{{"id", 33554433}, {"num", 2}}, {{"id", 33554434}, {"num", 0}}}}}},
        {"wikis", {{"wikis", {"app://enddrawer/detail/monsters?id=3", "app://enddrawer/detail/items?id=2"}}}},
        {"talismanStars", {{"stars", {5, "x", {{"id", 9}}}}}}}},
      {"userTalismans", {{"talismans", {talisman(21, 300), talisman(22, 100), talisman(23, 200)}}}},
      {"userBuilds", {{"builds", {build(31, 30), build(32, 10), build(33, 20)}}}}};
}

class UserDataSync : public StandInUserFixture {
 protected:
  void SetUp() override {
    StandInUserFixture::SetUp();
    // Until the build record can read share codes, this decoder stands in: "newer" marks a
    // build written by a newer program.
    UserBuild::setDecoder([](const Json& json) -> std::shared_ptr<UserBuild> {
      if (json.value("code", "") == "newer") return nullptr;
      auto b = std::make_shared<UserBuild>();
      b->readMembers(json);
      return b;
    });
  }
  void TearDown() override {
    UserBuild::setDecoder(nullptr);
    StandInUserFixture::TearDown();
  }

  // Scripts the stand-in's sync reply, fetches it and applies it.
  void syncWith(const Json& userData) {
    standIn_->script(
        {{"path", "/user/sync"}, {"status", 200}, {"body", Json({{"userData", userData}}).dump()}});
    const ResponseData reply = sync();
    ASSERT_TRUE(reply.ok()) << reply.error.value_or("");
    // Reset comes first, as in the shell's handler, so lists absent from the reply end up empty
    // instead of keeping the last sync's entries.
    env_->ud->reset();
    env_->ud->updateUserData(reply.data["userData"]);
  }

  std::vector<std::int64_t> talismanIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& t : env_->ud->talismans) ids.push_back(t->id);
    return ids;
  }
  std::vector<std::int64_t> buildIds() const {
    std::vector<std::int64_t> ids;
    for (const auto& b : env_->ud->builds) ids.push_back(b->id);
    return ids;
  }
};

TEST_F(UserDataSync, AFullReplyFillsEveryListInSortOrder) {
  UserData& ud = *env_->ud;
  syncWith(fullReply());
  EXPECT_EQ(ud.decors, (std::vector<UserDecor>{{33554433, 2}, {33554434, 0}}));
  EXPECT_EQ(ud.starWikis, (std::vector<std::string>{"app://enddrawer/detail/monsters?id=3",
                                                    "app://enddrawer/detail/items?id=2"}));
  EXPECT_EQ(ud.talismanStars, Json({5, "x", {{"id", 9}}}));
  // Sorted by sortId: 22 (100), 23 (200), 21 (300).
  EXPECT_EQ(talismanIds(), (std::vector<std::int64_t>{22, 23, 21}));
  EXPECT_EQ(ud.talismans[0]->slots, (std::vector<std::int64_t>{6, 1, 0}));
  EXPECT_EQ(ud.talismans[0]->toJson(), talisman(22, 100));
  EXPECT_EQ(buildIds(), (std::vector<std::int64_t>{32, 33, 31}));
  EXPECT_EQ(ud.builds[0]->name, "build 32");
  // Loading talismans asked the links to rebuild the talisman index.
  EXPECT_GE(env_->links->talismanIndexRebuilds, 1);
  EXPECT_TRUE(env_->ui->confirms.empty());
  EXPECT_TRUE(loginCalls_.empty());

  // A second sync replaces everything.
  Json smaller = fullReply();
  smaller["userBase"]["decors"]["decors"] = Json::array();
  smaller["userTalismans"]["talismans"] = {talisman(24, 1)};
  // With reset first, the smaller reply fully replaces what the first sync loaded.
  syncWith(smaller);
  EXPECT_TRUE(ud.decors.empty());
  EXPECT_EQ(talismanIds(), std::vector<std::int64_t>{24});
}

// Two builds are undecodable, yet exactly one dialog appears. Signing out runs the fixture's
// loginStatus handler, which resets the user data. That reset empties builds and talismans but
// keeps decorations and stars.
TEST_F(UserDataSync, AnUndecodableBuildShowsTheUpdateDialogOnceAndSignsOut) {
  UserData& ud = *env_->ud;
  Json reply = fullReply();
  reply["userBuilds"]["builds"] = {build(31, 30), build(32, 10), build(33, 20, "newer"),
                                   build(34, 5, "newer")};
  syncWith(reply);

  ASSERT_EQ(env_->ui->confirms.size(), 1u);
  const auto& dialog = env_->ui->confirms[0];
  EXPECT_EQ(dialog.title, "请更新客户端APP！");
  EXPECT_TRUE(dialog.html);
  EXPECT_NE(dialog.message.find(
                "用户数据已由更新的版本App编辑，请使用最新版本App登录账户。<br>点击确认前往官网下载APP。"),
            std::string::npos);
  EXPECT_NE(dialog.message.find("#fafafa"), std::string::npos);
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_TRUE(ud.builds.empty());
  EXPECT_TRUE(ud.talismans.empty());
  EXPECT_EQ(ud.decors.size(), 2u);
  EXPECT_EQ(ud.starWikis.size(), 2u);

  // Button 0 opens nothing. Button 1 opens the configured download page.
  dialog.done(0);
  EXPECT_TRUE(env_->ui->opened.empty());
  dialog.done(1);
  EXPECT_EQ(env_->ui->opened, std::vector<std::string>{std::string(build_settings::downloadPageUrl)});

  // The address comes from a text table: only web addresses are opened.
  env_->links->texts["loc_qyrn_download_url"] = "file:///etc/passwd";
  // The replacement text is a file address, not a web address. Nothing more is opened, and a
  // "Could not launch" line goes to the log.
  dialog.done(1);
  EXPECT_EQ(env_->ui->opened.size(), 1u);
  EXPECT_NE(allLogs().find("Could not launch file:///etc/passwd"), std::string::npos);
}

TEST_F(UserDataSync, MissingMembersLeaveListsEmptyAndWrongTypedElementsAreSkipped) {
  UserData& ud = *env_->ud;
  syncWith(fullReply());
  Json reply = fullReply();
  // Even though the previous sync filled talismans, a reply without the member leaves them empty,
  // because of the reset in syncWith.
  reply.erase("userTalismans");
  syncWith(reply);
  EXPECT_TRUE(ud.talismans.empty());
  EXPECT_EQ(ud.builds.size(), 3u);

  reply = fullReply();
  // Only the first entry has integer id and num. A text id, a missing num, a fractional id and a
  // bare number are each skipped.
  reply["userBase"]["decors"]["decors"] = {
      {{"id", 1}, {"num", 2}}, {{"id", "1"}, {"num", 2}}, {{"id", 1}}, {{"id", 1.5}, {"num", 2}}, 7};
  reply["userBase"]["wikis"]["wikis"] = {"app://a", 5, nullptr, "app://b"};
  reply["userTalismans"]["talismans"] = {talisman(21, 3), {{"id", 22}}, "t", talisman(23, 1)};
  reply["userBuilds"]["builds"] = {build(31, 3), 8, {{"id", 32}}, build(33, 1)};
  syncWith(reply);
  EXPECT_EQ(ud.decors, (std::vector<UserDecor>{{1, 2}}));
  EXPECT_EQ(ud.starWikis, (std::vector<std::string>{"app://a", "app://b"}));
  // The two malformed talismans are skipped, and the rest are sorted by sortId: 23 (1), then 21
  // (3).
  EXPECT_EQ(talismanIds(), (std::vector<std::int64_t>{23, 21}));
  EXPECT_EQ(buildIds(), (std::vector<std::int64_t>{33, 31}));
  EXPECT_TRUE(env_->ui->confirms.empty());
  // One warning per skipped element: 4 limits, 2 stars, 2 talismans, 2 builds.
  const std::string logs = allLogs();
  std::vector<std::string> skipped;
  // Each entry is cut at the first colon after "sync:", so it keeps the warning's reason without
  // its excerpt.
  for (std::size_t at = logs.find("sync: skipped"); at != std::string::npos;
       at = logs.find("sync: skipped", at + 1)) {
    skipped.push_back(logs.substr(at, logs.find(':', at + 6) - at));
  }
  EXPECT_EQ(skipped.size(), 10u);
  EXPECT_EQ(std::count(skipped.begin(), skipped.end(),
                       "sync: skipped a decoration limit without integer id and num"),
            4);

  // Containers of the wrong kind count as missing; nothing throws.
  reply = fullReply();
  // An array where an object belongs, a text where a list belongs, an object where the talisman
  // list belongs, and null all count as a missing member.
  reply["userBase"]["decors"] = Json::array();
  reply["userBase"]["wikis"] = {{"wikis", "app://a"}};
  reply["userTalismans"] = {{"talismans", {{"a", 1}}}};
  reply["userBuilds"] = nullptr;
  syncWith(reply);
  EXPECT_TRUE(ud.decors.empty());
  EXPECT_TRUE(ud.starWikis.empty());
  EXPECT_TRUE(ud.talismans.empty());
  EXPECT_TRUE(ud.builds.empty());
  // The talismanStars member is still present in the reply, so those stars are kept.
  EXPECT_EQ(ud.talismanStars, Json({5, "x", {{"id", 9}}}));
  // A reply that is not an object is read as all members missing, which also empties the talisman
  // stars.
  EXPECT_NO_THROW(ud.updateUserData(Json("not an object")));
  EXPECT_TRUE(ud.talismanStars.empty());
}

// A reply nested 100,000 levels deep crashed the program: the skipped build was written into its
// warning by a recursive dump. Such a reply is a failed request now, and the collections stay as
// they were; a build that is merely not an object is skipped with a short excerpt.
TEST_F(UserDataSync, ADeeplyNestedReplyFailsAndLeavesTheCollectionsAsTheyWere) {
  syncWith(fullReply());
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  standIn_->script(
      {{"path", "/user/sync"},
       {"status", 200},
       {"body", R"({"userData":{"userBuilds":{"builds":[)" + build(31, 3).dump() + "," + deep + "]}}}"}});
  const ResponseData reply = sync();
  // The parse stops at 256 levels, and the request fails with status -1. syncWith is not used, so
  // no reset happens and the builds from the first sync remain.
  EXPECT_EQ(reply.status, -1);
  EXPECT_EQ(buildIds(), (std::vector<std::int64_t>{32, 33, 31}));
  EXPECT_NE(allLogs().find("/user/sync [-1] \n\t\tthe reply is not JSON: nested deeper than 256 levels"),
            std::string::npos);
  EXPECT_TRUE(Dizezo::isLogin());

  Json nested = 1;
  // Two hundred levels is within the parse limit, so the reply loads and only this build is
  // skipped.
  for (int i = 0; i < 200; ++i) nested = Json::array({std::move(nested)});
  Json shallow = fullReply();
  shallow["userBuilds"]["builds"] = {build(31, 3), nested};
  syncWith(shallow);
  EXPECT_EQ(buildIds(), std::vector<std::int64_t>{31});
  const std::string logs = allLogs();
  const std::string warning = "sync: skipped a build that is not an object: ";
  const auto at = logs.find(warning);
  ASSERT_NE(at, std::string::npos);
  // The warning's excerpt is cut off: 200 opening brackets and an ellipsis, not the whole nested
  // value.
  EXPECT_EQ(logs.substr(at + warning.size(), logs.find('\n', at) - at - warning.size()),
            std::string(200, '[') + "…");
}

TEST_F(UserDataSync, StarsSavedFromOneSessionComeBackWithTheNextSync) {
  UserData& ud = *env_->ud;
  ud.decors = {{33554435, 4}};
  // Starts the save of the decoration limits. The two star toggles below start the save of the
  // stars.
  userdata::decorDelayRequest().delayRequest();
  ud.updateStarWiki("app://enddrawer/detail/skillcommondata?id=12");
  ud.updateStarWiki("app://enddrawer/detail/skillcommondata?id=1");
  advance(5000);
  ASSERT_TRUE(settled(userdata::wikiDelayRequest()));
  ASSERT_TRUE(settled(userdata::decorDelayRequest()));

  // The local lists are cleared so that anything present afterwards can only have come from the
  // service. The stars come back in the order they were starred.
  ud.starWikis.clear();
  ud.decors.clear();
  const ResponseData reply = sync();
  ASSERT_TRUE(reply.ok());
  ud.reset();
  ud.updateUserData(reply.data["userData"]);
  EXPECT_EQ(ud.starWikis, (std::vector<std::string>{"app://enddrawer/detail/skillcommondata?id=12",
                                                    "app://enddrawer/detail/skillcommondata?id=1"}));
  EXPECT_EQ(ud.decors, (std::vector<UserDecor>{{33554435, 4}}));
}

}  // namespace
