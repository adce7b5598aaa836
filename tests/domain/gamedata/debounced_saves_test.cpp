// The debounced saves on a manual clock, sending to the stand-in service.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "base/sdk/platform/qt_scheduler.h"
#include "base/sdk/service/stall_watch.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "sized_lists.h"
#include "stand_in_user_fixture.h"
#include "support/held_reply_server.h"
#include "support/counting_requests.h"

namespace {

class DebouncedSaves : public StandInUserFixture {
 protected:
  void TearDown() override {
    StallWatch::setScheduler(nullptr);
    StandInUserFixture::TearDown();
  }

  // Requests the stand-in received on `path` (whose bodies it may keep only in part).
  int received(const std::string& path) {
    int n = 0;
    for (const auto& r : standIn_->requests()) n += r["path"] == path ? 1 : 0;
    return n;
  }
};

TEST_F(DebouncedSaves, ChangesWithinTheWaitSendOneRequestFiveSecondsAfterTheLast) {
  UserData& ud = *env_->ud;
  auto& save = userdata::wikiDelayRequest();
  std::vector<std::string> console;
  const auto previous = setConsoleSink([&](std::string_view line) { console.emplace_back(line); });
  ud.updateStarWiki("app://enddrawer/detail/skillcommondata?id=1");
  EXPECT_EQ(ud.syncState.value, 1);
  advance(2000);
  ud.updateStarWiki("app://enddrawer/detail/skillcommondata?id=12");
  advance(2000);
  ud.updateStarWiki("app://enddrawer/detail/monsters?id=3");
  setConsoleSink(previous);
  EXPECT_EQ(console, (std::vector<std::string>{"timer type: ManualTimer", "timer type: ManualTimer"}));

  advance(4999);
  settle();
  // Nothing was sent: no request is under way, and the service has none.
  EXPECT_EQ(save.inFlight(), 0);
  EXPECT_TRUE(sent("/user/wikis/save").empty());
  EXPECT_EQ(ud.syncState.value, 1);
  advance(1);
  EXPECT_EQ(ud.syncState.value, 2);
  EXPECT_EQ(save.inFlight(), 1);
  ASSERT_TRUE(settled(save));
  EXPECT_EQ(ud.syncState.value, 0);
  EXPECT_EQ(save.state, 0);

  const auto bodies = sent("/user/wikis/save");
  ASSERT_EQ(bodies.size(), 1u);
  const Json stars = {"app://enddrawer/detail/skillcommondata?id=1",
                      "app://enddrawer/detail/skillcommondata?id=12", "app://enddrawer/detail/monsters?id=3"};
  // Based on the list's version at the service: none known yet (never synced), so null.
  EXPECT_EQ(bodies[0], Json({{"wikis", {{"wikis", stars}, {"lastModifiedTime", nullptr}}}}));
  // The service kept them: the next sync brings them back.
  EXPECT_EQ(sync().data["userData"]["userBase"]["wikis"]["wikis"], stars);
}

TEST_F(DebouncedSaves, SortChangesKeepTheFirstPlaceAndTheLatestValueOfEachId) {
  auto& save = userdata::buildSortDelayRequest();
  save.changeSortIDs({{7, 100}});
  save.changeSortIDs({{7, 200}, {9, 50}});
  advance(5000);
  ASSERT_TRUE(settled(save));
  const auto bodies = sent("/user/builds/updateSort");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0].dump(), R"({"changes":[{"id":7,"sortId":200},{"id":9,"sortId":50}]})");
  EXPECT_TRUE(save.pendingSortIDs.empty());
}

TEST_F(DebouncedSaves, NothingPendingSendsNothingAndReturnsToIdle) {
  auto& save = userdata::talismanSortDelayRequest();
  save.delayRequest();
  EXPECT_EQ(env_->ud->syncState.value, 1);
  advance(5000);
  EXPECT_EQ(save.state, 0);
  EXPECT_EQ(env_->ud->syncState.value, 0);
  EXPECT_EQ(save.inFlight(), 0);
  settle();
  EXPECT_EQ(save.inFlight(), 0);
  EXPECT_TRUE(sent("/user/talismans/updateSort").empty());
}

TEST_F(DebouncedSaves, FlushSendsAWaitingSaveAtOnceAndOnlyThen) {
  UserData& ud = *env_->ud;
  auto& save = userdata::decorDelayRequest();
  bool idleDone = false;
  save.flush([&] { idleDone = true; });
  EXPECT_TRUE(idleDone);  // nothing waiting: nothing sent, done at once

  ud.decors = {{33554433, 2}, {33554440, 0}};
  save.delayRequest();
  advance(1000);
  bool done = false;
  save.flush([&] { done = true; });
  EXPECT_EQ(save.state, 2);
  EXPECT_FALSE(done);
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 20000));
  EXPECT_EQ(save.state, 0);
  advance(10000);  // the wait was cancelled
  settle();
  EXPECT_EQ(save.inFlight(), 0);
  const auto bodies = sent("/user/decors/save");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(
      bodies[0].dump(),
      R"({"decors":{"decors":[{"id":33554433,"num":2},{"id":33554440,"num":0}],"lastModifiedTime":null}})");

  // All four at once: the shell's flush on closing the window.
  userdata::talismanSortDelayRequest().changeSortIDs({{5, 10}});
  ud.updateStarWiki("app://enddrawer/detail/items?id=2");
  int allDone = 0;
  DelayRequest::flushAll([&] { ++allDone; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return allDone > 0; }, 20000));
  settle();
  EXPECT_EQ(allDone, 1);
  EXPECT_EQ(sent("/user/talismans/updateSort").size(), 1u);
  EXPECT_EQ(sent("/user/wikis/save").size(), 1u);
  EXPECT_EQ(sent("/user/decors/save").size(), 1u);
  EXPECT_EQ(sent("/user/builds/updateSort").size(), 0u);
}

TEST_F(DebouncedSaves, ASaveWithoutAReplyKeepsTheSignInAndItsChangesGoWithTheNextSave) {
  auto& sort = userdata::buildSortDelayRequest();
  // The connection closes without a reply (the HTTP client retries once on its own).
  standIn_->script({{"path", "/user/builds/updateSort"}, {"close", true}});
  sort.changeSortIDs({{1, 10}, {2, 20}});
  advance(5000);
  ASSERT_TRUE(settled(sort));
  standIn_->script({{"path", "/user/builds/updateSort"}});  // answers again
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(loginCalls_.empty());
  // Waiting for its retry; the save told the user, not the request layer's error notice.
  EXPECT_EQ(sort.state, 1);
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(env_->ui->warnings.size(), 1u);

  sort.changeSortIDs({{2, 25}, {3, 30}});
  advance(5000);
  ASSERT_TRUE(settled(sort));
  const auto bodies = sent("/user/builds/updateSort");
  EXPECT_EQ(bodies.back().dump(),
            R"({"changes":[{"id":1,"sortId":10},{"id":2,"sortId":25},{"id":3,"sortId":30}]})");

  // A whole-list save without a reply is owed: its retry sends it although nothing changed. A flush
  // during the pause before the retry sends nothing.
  auto& wiki = userdata::wikiDelayRequest();
  standIn_->script({{"path", "/user/wikis/save"}, {"close", true}});
  env_->ud->updateStarWiki("app://enddrawer/detail/quests?id=8");
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  standIn_->script({{"path", "/user/wikis/save"}});
  const auto attempts = sent("/user/wikis/save").size();
  EXPECT_TRUE(wiki.pausing());
  bool flushed = false;
  wiki.flush([&] { flushed = true; });
  EXPECT_TRUE(flushed);
  EXPECT_EQ(wiki.inFlight(), 0);
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(sent("/user/wikis/save").size(), attempts + 1);
  bool again = false;
  wiki.flush([&] { again = true; });  // answered now: nothing owed
  EXPECT_TRUE(again);
  EXPECT_EQ(wiki.inFlight(), 0);
  EXPECT_TRUE(Dizezo::isLogin());
}

// Two devices of one account changed the whole-list saves from the same version: the later save
// was taken (200) and the earlier device's stars and limits were gone. Now the service refuses a
// save based on a replaced version (409); the program reloads the lists, merges its unsaved
// changes into them (stars as a set, limits per decoration, the other device's number kept where
// both changed one, and the user told), and saves the merge. Nobody is signed out.
TEST_F(DebouncedSaves, TwoDevicesChangingTheSameListsKeepBothDevicesChanges) {
  UserData& ud = *env_->ud;
  auto post = [](const std::string& path, Json body) {
    std::optional<ResponseData> reply;
    Dizezo::request(
        path, [&](ResponseData rd) { reply = std::move(rd); }, std::move(body));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.has_value(); }, 20000)) << path;
    return reply.value_or(ResponseData{});
  };
  const Json limits = Json::parse(R"([{"id":1,"num":2},{"id":2,"num":3},{"id":3,"num":1}])");
  ASSERT_TRUE(post("/user/decors/save", {{"decors", {{"decors", limits}}}}).ok());
  ASSERT_TRUE(post("/user/wikis/save", {{"wikis", {{"wikis", {"app://a"}}}}}).ok());
  ud.updateUserData(sync().data["userData"]);

  // The other device, from the same versions: stars b, and owns 5 of decoration 1.
  Json base = sync().data["userData"]["userBase"];
  base["wikis"]["wikis"].push_back("app://b");
  base["decors"]["decors"][0]["num"] = 5;
  ASSERT_TRUE(post("/user/wikis/save", {{"wikis", base["wikis"]}}).ok());
  ASSERT_TRUE(post("/user/decors/save", {{"decors", base["decors"]}}).ok());

  // This device stars c, unstars a, and owns 7 of decoration 1 and 4 of decoration 2.
  ud.updateStarWiki("app://c");
  ud.updateStarWiki("app://a");
  ud.decors = {{1, 7}, {2, 4}, {3, 1}};
  auto& wikis = userdata::wikiDelayRequest();
  auto& decors = userdata::decorDelayRequest();
  decors.delayRequest();
  advance(5000);
  ASSERT_TRUE(settled(wikis) && settled(decors));
  // Refused, reloaded and merged; the merge waits for its own save.
  ASSERT_TRUE(QTest::qWaitFor([&] { return wikis.state == 1 && decors.state == 1; }, 20000));
  EXPECT_EQ(ud.starWikis, (std::vector<std::string>{"app://b", "app://c"}));
  EXPECT_EQ(ud.decors, (std::vector<UserDecor>{{1, 5}, {2, 4}, {3, 1}}));
  ASSERT_EQ(env_->ui->notices.size(), 1u);
  EXPECT_EQ(env_->ui->notices[0].first, "装饰品数量已在其他设备上修改");

  advance(5000);
  ASSERT_TRUE(settled(wikis) && settled(decors));
  const Json stored = sync().data["userData"]["userBase"];
  EXPECT_EQ(stored["wikis"]["wikis"], Json({"app://b", "app://c"}));
  EXPECT_EQ(stored["decors"]["decors"],
            Json::parse(R"([{"id":1,"num":5},{"id":2,"num":4},{"id":3,"num":1}])"));
  EXPECT_FALSE(ud.starWikisUnsent());
  EXPECT_FALSE(ud.decorsUnsent());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(loginCalls_.empty());
  EXPECT_TRUE(errors_.empty());
}

// A server error is not the user's doing: the changes stay and go again after a pause that doubles
// with each failure in a row; the user is told once. Only a refused sign-in (401) signs out, and
// then nothing is owed any more.
TEST_F(DebouncedSaves, AFailedSaveIsSentAgainAfterAGrowingPauseAndOnlyA401SignsOut) {
  auto& sort = userdata::talismanSortDelayRequest();
  env_->ud->talismans = {std::make_shared<UserTalisman>()};
  standIn_->script({{"path", "/user/talismans/updateSort"}, {"status", 500}, {"times", 2}});
  sort.changeSortIDs({{4, 40}});
  advance(5000);
  ASSERT_TRUE(settled(sort));
  EXPECT_TRUE(loginCalls_.empty());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_EQ(env_->ud->talismans.size(), 1u);
  EXPECT_EQ(sort.failures(), 1);
  EXPECT_EQ(env_->ud->syncState.value, 1);  // waiting for the retry
  EXPECT_EQ(sort.pendingSortIDs.size(), 1u);
  // Again after 5 s, refused again; the next pause is 10 s.
  advance(5000);
  ASSERT_TRUE(settled(sort));
  EXPECT_EQ(sort.failures(), 2);
  advance(9999);
  settle();
  EXPECT_EQ(sort.inFlight(), 0);
  EXPECT_EQ(sent("/user/talismans/updateSort").size(), 2u);
  advance(1);
  ASSERT_TRUE(settled(sort));
  EXPECT_EQ(sent("/user/talismans/updateSort").size(), 3u);
  EXPECT_EQ(sent("/user/talismans/updateSort").back().dump(), R"({"changes":[{"id":4,"sortId":40}]})");
  EXPECT_EQ(sort.failures(), 0);
  EXPECT_EQ(sort.state, 0);
  EXPECT_TRUE(sort.pendingSortIDs.empty());
  EXPECT_EQ(env_->ui->warnings.size(), 1u);
  EXPECT_TRUE(errors_.empty());

  const std::int64_t user = Dizezo::ptid;
  standIn_->script({{"path", "/user/talismans/updateSort"}, {"status", 401}, {"times", 1}});
  sort.changeSortIDs({{4, 50}});
  advance(5000);
  ASSERT_TRUE(settled(sort));
  EXPECT_EQ(loginCalls_, std::vector<bool>{false});
  EXPECT_FALSE(Dizezo::isLogin());
  EXPECT_TRUE(env_->ud->talismans.empty());
  EXPECT_EQ(env_->ud->syncState.value, 0);
  // Nothing is sent for the signed-out session; the change is kept for the account's next sign-in.
  EXPECT_TRUE(sort.pendingSortIDs.empty());
  const auto kept = unsent_saves::storedText();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(Json::parse(*kept)[std::to_string(user)]["talismanSorts"], Json::parse("[[4,50]]"));
  EXPECT_EQ(sort.failures(), 0);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].status, 401);
}

// A save the service took and never answered held the save "sending" for ever: no notice, no
// retry, and every later change waited behind it. It fails as no reply once nothing has come for
// 30 s, and takes the back-off of any failure: told once, sent again 5 s later with what changed
// meanwhile.
TEST_F(DebouncedSaves, AStalledSaveFailsAsNoReplyAndIsSentAgainAfterItsPause) {
  auto& wiki = userdata::wikiDelayRequest();
  HeldReplyServer held;
  StallWatch::setScheduler(env_->scheduler);
  Dizezo::config.appHost = held.url();
  env_->ud->updateStarWiki("app://enddrawer/detail/items?id=1");
  advance(5000);
  const SeenProgress seen(replyUnderWay(tav_requests::httpClient()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return held.requests() == 1 && seen.requestSent; }, 20000));
  advance(static_cast<int>(StallWatch::kLimit.count()) - 1);
  settle();
  EXPECT_EQ(wiki.inFlight(), 1);
  advance(1);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(wiki.failures(), 1);
  EXPECT_TRUE(wiki.pausing());
  EXPECT_EQ(env_->ui->warnings, std::vector<std::string>{"更改暂时未能保存到服务器，稍后会自动重试"});
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(Dizezo::isLogin());

  // The service answers again; a change made meanwhile goes with the retry.
  Dizezo::config.appHost = standIn_->appHost();
  env_->ud->updateStarWiki("app://enddrawer/detail/items?id=2");
  advance(4999);
  EXPECT_EQ(wiki.inFlight(), 0);
  EXPECT_EQ(received("/user/wikis/save"), 0);
  advance(1);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(received("/user/wikis/save"), 1);
  EXPECT_EQ(wiki.failures(), 0);
  EXPECT_EQ(sync().data["userData"]["userBase"]["wikis"]["wikis"],
            Json({"app://enddrawer/detail/items?id=1", "app://enddrawer/detail/items?id=2"}));
}

// With the service down, quitting flushed the saves again and again, and each flush sent the failed
// save at once: some fifty requests a second. Whatever the reply (an error, none, one that cannot
// be read, a refusal of the version over and over), no save is sent sooner than the pause after
// the failures in a row allows: 5, 10, 20, 40 s... A change during the pause goes with the retry,
// and a flush leaves a pausing save alone.
TEST_F(DebouncedSaves, NoReplyOrErrorSendsASaveSoonerThanItsBackOff) {
  auto& wiki = userdata::wikiDelayRequest();
  const struct {
    const char* what;
    Json rule;
  } cases[] = {
      {"server error", {{"path", "/user/wikis/save"}, {"status", 500}}},
      {"no reply", {{"path", "/user/wikis/save"}, {"close", true}}},
      {"unreadable reply", {{"path", "/user/wikis/save"}, {"body", "<html>"}}},
      {"always a newer version", {{"path", "/user/wikis/save"}, {"status", 409}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    standIn_->reset();
    idleAllSaves();
    auto counted = std::make_shared<CountingRequests>();
    UserServices::setService(counted);
    standIn_->script(c.rule);
    int toggles = 0;
    env_->ud->updateStarWiki("app://enddrawer/detail/items?id=" + std::to_string(++toggles));
    // A minute in steps of 250 ms: a change every second and a flush every half second.
    for (int ms = 250; ms <= 60000; ms += 250) {
      advance(250);
      ASSERT_TRUE(QTest::qWaitFor([&] { return wiki.busy() == 0; }, 20000));
      if (ms % 1000 == 0) env_->ud->updateStarWiki("app://enddrawer/detail/items?id=" + std::to_string(++toggles));
      if (ms % 500 == 0) wiki.flush();
      ASSERT_TRUE(QTest::qWaitFor([&] { return wiki.busy() == 0; }, 20000));
    }
    // The first flush sends at once (a refused version's merge too), then pauses of 5, 10 and 20 s
    // (40 s after a conflict's merge); the next pause ends after the minute.
    EXPECT_EQ(counted->sent["/user/wikis/save"], 4);
    EXPECT_EQ(wiki.failures(), 4);
    EXPECT_TRUE(Dizezo::isLogin());
  }
  UserServices::setService(std::make_shared<DizezoServiceRequests>());
}

// A full account (413) was reported as a passing failure and the star sent again 17 times an hour.
// The user is told that the account is full and that deleting makes room. The save is sent again
// when there may be room: a change of its own, a deletion, the account found holding less (a
// save taken, a sync showing another device deleted something), or a long pause that doubles up
// to ten minutes; never only at the next start.
TEST_F(DebouncedSaves, AFullAccountIsSaidAsSuchAndSentAgainWhenThereMayBeRoom) {
  auto& wiki = userdata::wikiDelayRequest();
  standIn_->script({{"path", "/user/wikis/save"}, {"status", 413}, {"body", "full"}});
  env_->ud->updateStarWiki("app://enddrawer/detail/items?id=1");
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_TRUE(wiki.accountFull());
  EXPECT_EQ(wiki.state, 0);
  EXPECT_EQ(env_->ud->syncState.value, 0);
  EXPECT_EQ(env_->ui->warnings, std::vector<std::string>{"账号的保存空间已满，删除一些配装或护石即可腾出空间"});
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(Dizezo::isLogin());

  // The end of the program does not press it.
  bool flushed = false;
  wiki.flush([&] { flushed = true; });
  EXPECT_TRUE(flushed);
  EXPECT_EQ(wiki.inFlight(), 0);
  // An hour: sent again after 1, 2, 4, 8 and then every 10 minutes, refused again without a
  // second notice.
  std::vector<int> sentAtMinute;
  for (int minute = 1; minute <= 60; ++minute) {
    const auto before = sent("/user/wikis/save").size();
    advance(60000);
    ASSERT_TRUE(settled(wiki));
    if (sent("/user/wikis/save").size() > before) sentAtMinute.push_back(minute);
  }
  EXPECT_EQ(sentAtMinute, (std::vector<int>{1, 3, 7, 15, 25, 35, 45, 55}));
  EXPECT_TRUE(wiki.accountFull());
  EXPECT_EQ(env_->ui->warnings.size(), 1u);
  auto sends = sent("/user/wikis/save").size();

  // A change of its own is sent, and refused again without a second notice.
  env_->ud->updateStarWiki("app://enddrawer/detail/items?id=2");
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(sent("/user/wikis/save").size(), ++sends);
  EXPECT_TRUE(wiki.accountFull());
  EXPECT_EQ(env_->ui->warnings.size(), 1u);

  // A sync that shows the account as it was: no room, nothing sent. A save would be under way at
  // once; waiting for it to be answered lets the stand-in's record show it before it is counted.
  env_->ud->updateUserData(sync().data["userData"]);
  EXPECT_TRUE(wiki.accountFull());
  advance(5000);
  EXPECT_EQ(wiki.inFlight(), 0);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(sent("/user/wikis/save").size(), sends);
  EXPECT_TRUE(wiki.accountFull());

  // Another device deletes a talisman the session knew of: the next sync shows the room.
  const Json talisman = {{"talisman",
                          {{"skills", Json::array({{{"skillId", 16777217}, {"level", 1}}})},
                           {"slots", {1, 0, 0}},
                           {"sortId", 1},
                           {"rarity", 5}}}};
  std::optional<ResponseData> saved;
  Dizezo::request("/user/talismans/save", [&](ResponseData rd) { saved = std::move(rd); }, talisman);
  ASSERT_TRUE(QTest::qWaitFor([&] { return saved.has_value(); }, 20000));
  ASSERT_TRUE(saved->ok());
  env_->ud->updateUserData(sync().data["userData"]);
  ASSERT_EQ(env_->ud->talismans.size(), 1u);
  standIn_->script({{"path", "/user/wikis/save"}, {"status", 413}, {"body", "full"}});
  env_->ud->updateStarWiki("app://enddrawer/detail/items?id=3");
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  ASSERT_TRUE(wiki.accountFull());
  sends = sent("/user/wikis/save").size();
  std::optional<ResponseData> removed;
  Dizezo::request(
      "/user/talismans/remove", [&](ResponseData rd) { removed = std::move(rd); },
      Json({{"deletedIDs", {env_->ud->talismans[0]->id}},
            {"lastModifiedTimes", {env_->ud->talismans[0]->lastModifiedTime}}}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return removed.has_value(); }, 20000));
  ASSERT_TRUE(removed->ok());
  standIn_->script({{"path", "/user/wikis/save"}});
  env_->ud->updateUserData(sync().data["userData"]);
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(sent("/user/wikis/save").size(), sends + 1);
  EXPECT_FALSE(wiki.accountFull());
  EXPECT_EQ(wiki.failures(), 0);
  EXPECT_FALSE(env_->ud->starWikisUnsent());

  // A deletion made here wakes it too; with nothing refused, it sends nothing.
  standIn_->script({{"path", "/user/wikis/save"}, {"status", 413}, {"body", "full"}});
  env_->ud->updateStarWiki("app://enddrawer/detail/items?id=4");
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  ASSERT_TRUE(wiki.accountFull());
  standIn_->script({{"path", "/user/wikis/save"}});
  DelayRequest::roomMade();
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_FALSE(wiki.accountFull());
  EXPECT_FALSE(env_->ud->starWikisUnsent());
  sends = sent("/user/wikis/save").size();
  DelayRequest::roomMade();
  advance(5000);
  EXPECT_EQ(wiki.inFlight(), 0);
  EXPECT_EQ(sent("/user/wikis/save").size(), sends);
}

// A list larger than the service takes was refused while its body was still being sent, and the
// refusal read as "no reply": the save was sent again at every step of the back-off and never
// drained. Then the refusal was told as a full account, which it is not: deleting builds makes no
// room for a body the service never takes. It is told as a change too large to save, and nothing
// is sent again until a change of the save's own, which may make it fit.
TEST_F(DebouncedSaves, ABodyLargerThanTheServiceTakesIsToldAsTooLargeNotAsAFullAccount) {
  auto& wiki = userdata::wikiDelayRequest();
  for (int i = 0; env_->ud->starWikis.size() < 40000; ++i)
    env_->ud->starWikis.push_back("app://enddrawer/detail/skilldata?id=" + std::to_string(100000000 + i));
  wiki.delayRequest();
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_TRUE(wiki.tooLarge());
  EXPECT_FALSE(wiki.accountFull());
  EXPECT_EQ(env_->ui->warnings,
            std::vector<std::string>{"更改的内容太大，无法一次保存到服务器：取消一些收藏条目或装饰品数量设置即可保存"});
  EXPECT_TRUE(errors_.empty());
  EXPECT_TRUE(Dizezo::isLogin());

  // Neither time nor the end of the program sends it again, nor room made elsewhere, nor a sync
  // that shows the lists as they were.
  const auto sends = received("/user/wikis/save");
  bool flushed = false;
  wiki.flush([&] { flushed = true; });
  EXPECT_TRUE(flushed);
  DelayRequest::roomMade();
  env_->ud->updateUserData(sync().data["userData"]);
  advance(3600000);
  EXPECT_EQ(wiki.inFlight(), 0);
  ASSERT_TRUE(settled(wiki));
  EXPECT_TRUE(wiki.tooLarge());
  EXPECT_EQ(received("/user/wikis/save"), sends);
  EXPECT_EQ(env_->ui->warnings.size(), 1u);

  // Unstarring most of them makes it fit: sent and taken.
  env_->ud->starWikis.resize(1000);
  wiki.delayRequest();
  advance(5000);
  ASSERT_TRUE(settled(wiki));
  EXPECT_EQ(received("/user/wikis/save"), sends + 1);
  EXPECT_FALSE(wiki.tooLarge());
  EXPECT_EQ(wiki.failures(), 0);
  EXPECT_EQ(sync().data["userData"]["userBase"]["wikis"]["wikis"].size(), 1000u);
}

// A kept star list of exactly 1 MB went into the first sync, and its save (the list inside the
// save's members and version) was refused as larger than the service takes, told as a full
// account, at every start. Such a record is dropped with one warning and nothing is refused; a
// list whose save fits the service's limit is taken in and saved.
TEST_F(DebouncedSaves, AKeptListOfExactlyOneMegabyteIsNotRefusedAsAFullAccount) {
  auto& wiki = userdata::wikiDelayRequest();
  const std::int64_t user = Dizezo::ptid;
  // The start after a run that kept `changed`, as the shell applies its first sync.
  std::shared_ptr<UserData> session;
  const auto firstSyncWithKept = [&](const Json& changed) {
    // The earlier session ends first, as with the process.
    UserData::setCurrent(nullptr);
    idleAllSaves();
    env_->store->setString(unsent_saves::kKey,
                           Json({{std::to_string(user), {{"wikis", {{"base", Json::array()}, {"changed", changed}}}}}})
                               .dump());
    unsent_saves::reopen();
    session = std::make_shared<UserData>(env_->links);
    UserData::setCurrent(session);
    unsent_saves::takeBack(*session, user);
    session->updateUserData(sync().data["userData"]);
    unsent_saves::confirmed(*session);
    advance(5000);
    ASSERT_TRUE(settled(wiki));
  };
  firstSyncWithKept(starListOfBytes(unsent_saves::kMaxSaveBytes));
  EXPECT_EQ(wiki.failures(), 0);
  EXPECT_FALSE(wiki.accountFull());
  EXPECT_TRUE(env_->ui->warnings.empty());

  // {"wikis":{"wikis":LIST,"lastModifiedTime":VERSION}} within the limit with any version.
  const Json fits = starListOfBytes(unsent_saves::kMaxSaveBytes - 60);
  firstSyncWithKept(fits);
  ASSERT_EQ(received("/user/wikis/save"), 1);
  EXPECT_EQ(wiki.failures(), 0);
  EXPECT_TRUE(env_->ui->warnings.empty());
  EXPECT_EQ(sync().data["userData"]["userBase"]["wikis"]["wikis"], fits);
  UserData::setCurrent(env_->ud);
}

// Changes an earlier run kept were removed at the first sync, before any save had reached the
// service: a failed save and a crash then lost them on both sides. The record stays until the
// service has answered that it holds them.
TEST_F(DebouncedSaves, KeptChangesLeaveTheRecordOnlyOnceTheServiceHasThem) {
  const std::int64_t user = Dizezo::ptid;
  const std::string star = "app://enddrawer/detail/items?id=5";
  {
    UserData earlier(env_->links);
    earlier.updateStarWiki(star);
    userdata::buildSortDelayRequest().changeSortIDs({{12345, 7}});
    unsent_saves::keep(earlier, user);
    idleAllSaves();
  }
  ASSERT_TRUE(unsent_saves::storedText().has_value());
  // The next start's first sync, as the shell applies it.
  unsent_saves::reopen();
  UserData& ud = *env_->ud;
  const auto firstSync = [&](UserData& into) {
    unsent_saves::takeBack(into, user);
    into.updateUserData(sync().data["userData"]);
    unsent_saves::confirmed(into);
  };
  standIn_->script({{"path", "/user/wikis/save"}, {"status", 500}});
  firstSync(ud);
  EXPECT_TRUE(ud.isStarred(star));
  EXPECT_TRUE(unsent_saves::storedText().has_value());
  advance(5000);
  ASSERT_TRUE(settled(userdata::wikiDelayRequest()) && settled(userdata::buildSortDelayRequest()));
  advance(unsent_saves::kKeepDelayMs);
  // The sort ids were taken (the service skips ids it does not hold), the star was not.
  EXPECT_EQ(userdata::wikiDelayRequest().failures(), 1);
  const auto kept = unsent_saves::storedText();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(Json::parse(*kept), Json({{std::to_string(user), {{"wikis", {{"base", Json::array()}, {"changed", {star}}}}}}}));

  // The program dies here: the start after it still has the star.
  {
    idleAllSaves();
    unsent_saves::reopen();
    UserData afterCrash(env_->links);
    UserData::setCurrent(std::shared_ptr<UserData>(&afterCrash, [](UserData*) {}));
    standIn_->script({{"path", "/user/wikis/save"}});
    firstSync(afterCrash);
    EXPECT_TRUE(afterCrash.isStarred(star));
    EXPECT_TRUE(unsent_saves::storedText().has_value());
    advance(5000);
    ASSERT_TRUE(settled(userdata::wikiDelayRequest()));
    advance(unsent_saves::kKeepDelayMs);
    EXPECT_FALSE(unsent_saves::storedText().has_value());
    EXPECT_EQ(afterCrash.keptChangesOf, user);
    UserData::setCurrent(env_->ud);
  }
  EXPECT_EQ(sync().data["userData"]["userBase"]["wikis"]["wikis"], Json({star}));
}

TEST_F(DebouncedSaves, QtTimersFireOnceAndNotAfterTheHandleIsDropped) {
  QtScheduler scheduler;
  int fired = 0;
  int dropped = 0;
  auto kept = scheduler.singleShot(std::chrono::milliseconds(5), [&] { ++fired; });
  scheduler.singleShot(std::chrono::milliseconds(5), [&] { ++dropped; }).reset();
  EXPECT_EQ(kept->typeName(), "QTimer");
  EXPECT_TRUE(kept->isActive());
  ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }));
  // A later timer of the same interval fires three times: the dropped one would have by then.
  ASSERT_TRUE(timerTicksPassed(5, 3));
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_FALSE(kept->isActive());
}

}  // namespace
