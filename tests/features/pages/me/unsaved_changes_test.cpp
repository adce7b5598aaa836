// Changes to the starred entries and decoration limits in the running program, made while the
// service is slow, busy with another device's save or failing: none of them is lost, and nobody is
// signed out for the service's own trouble.
#include <QtCore/QPointer>

#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/local.h"
#include "me_fixture.h"
#include "ui/shell/global_state.h"
#include "ui/shell/notify.h"

namespace {

class UnsavedChanges : public MeFixture {
 protected:
  // A save of another device of the same account, from a program that names no version: it
  // replaces the list.
  void saveElsewhere(const std::string& path, Json body) {
    auto reply = tav_requests::appRequest(path, std::move(body));
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000));
    ASSERT_TRUE(reply.result().ok()) << path;
  }
  // The lists the service holds now.
  Json stored() {
    auto reply = tav_requests::appRequest("/user/sync", Json::object());
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 20000));
    return reply.result().data["userData"]["userBase"];
  }
  static bool savesIdle() {
    return userdata::wikiDelayRequest().inFlight() == 0 && userdata::decorDelayRequest().inFlight() == 0;
  }
  // Stars `url` while the service answers its save with `status`: the save waits for its retry.
  void starWhileTheSaveFails(const std::string& url, int status) {
    standIn->script({{"path", "/user/wikis/save"}, {"status", status}, {"body", "busy"}});
    const std::size_t before = sent("/user/wikis/save").size();
    ud().updateStarWiki(url);
    advance(5000);
    ASSERT_TRUE(received("/user/wikis/save", before + 1));
    ASSERT_TRUE(QTest::qWaitFor(savesIdle, 20000));
  }
  // Whether the service comes to hold exactly these starred entries, with no save under way.
  bool serviceHoldsStars(const Json& stars) {
    return QTest::qWaitFor([&] { return stored()["wikis"]["wikis"] == stars; }, 20000) &&
           QTest::qWaitFor(savesIdle, 20000);
  }
  void setLimit(std::int64_t decoration, std::int64_t number) {
    auto& decors = ud().decors;
    const auto it =
        std::find_if(decors.begin(), decors.end(), [&](const UserDecor& d) { return d.id == decoration; });
    if (it != decors.end()) {
      it->num = number;
    } else {
      decors.push_back({decoration, number});
    }
    // What the decoration-limit page does after each change.
    userdata::decorDelayRequest().delayRequest();
    ud().decorsChanged.rebuild();
  }
};

// The first sync of a session came about 2 s after the user starred an entry: it replaced the
// stars, the 5-s save sent the list without the new one, and the row went on showing it until a
// restart. Decoration limits the same.
TEST_F(UnsavedChanges, ChangesMadeBeforeTheFirstSyncOfASessionAreMergedIntoIt) {
  signIn();
  const std::vector<std::int64_t> decorations = decorationIds(2);
  const std::string theirs = "app://enddrawer/detail/monsters?id=3";
  const std::string mine = "app://enddrawer/detail/items?id=2";
  saveElsewhere("/user/wikis/save", {{"wikis", {{"wikis", {theirs}}}}});
  saveElsewhere("/user/decors/save", {{"decors", {{"decors", {{{"id", decorations[0]}, {"num", 2}}}}}}});

  // A new session whose sync answers slowly.
  Dizezo::logoutAccount();
  settle();
  standIn->script({{"path", "/user/sync"}, {"delayMs", 1500}, {"times", 1}});
  signInAgain();
  ASSERT_TRUE(Init::globalWaiting().value);  // the sync is under way
  ud().updateStarWiki(mine);
  setLimit(decorations[1], 4);
  ASSERT_TRUE(synced());
  settle();

  EXPECT_TRUE(ud().isStarred(mine));
  EXPECT_TRUE(ud().isStarred(theirs));
  EXPECT_EQ(ud().decors, (std::vector<UserDecor>{{decorations[0], 2}, {decorations[1], 4}}));
  advance(5000);
  ASSERT_TRUE(received("/user/wikis/save", 1));
  ASSERT_TRUE(received("/user/decors/save", 1));
  ASSERT_TRUE(QTest::qWaitFor(savesIdle, 20000));
  const Json base = stored();
  EXPECT_EQ(base["wikis"]["wikis"], Json({theirs, mine}));
  EXPECT_EQ(base["decors"]["decors"],
            Json({{{"id", decorations[0]}, {"num", 2}}, {{"id", decorations[1]}, {"num", 4}}}));
  EXPECT_TRUE(Dizezo::isLogin());
}

// A server error on a debounced save (a full disk at the service) signed the user out and dropped
// the change. Now the change stays, the user is told it could not be saved yet, and the save is
// sent again; a save that got no answer at all is tried again the same way.
TEST_F(UnsavedChanges, AFailedSaveKeepsTheChangeSaysSoAndTriesAgain) {
  const std::vector<std::int64_t> decorations = decorationIds(3);
  const struct {
    const char* what;
    Json rule;
  } cases[] = {
      {"server error", {{"path", "/user/decors/save"}, {"status", 500}, {"body", "boom"}, {"times", 1}}},
      {"disk full", {{"path", "/user/decors/save"}, {"status", 507}, {"body", "full"}, {"times", 1}}},
      {"no reply", {{"path", "/user/decors/save"}, {"close", true}}},
  };
  const QString told = QString::fromStdString(
      Local::tr("loc_qyrn_save_retry_later", {.def = "更改暂时未能保存到服务器，稍后会自动重试"}));
  signIn();
  std::int64_t number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui->toasts.clear();
    ui->notices.clear();
    standIn->script(c.rule);
    const std::size_t before = sent("/user/decors/save").size();
    setLimit(decorations[0], ++number);
    advance(5000);
    ASSERT_TRUE(received("/user/decors/save", before + 1));
    ASSERT_TRUE(QTest::qWaitFor(savesIdle, 20000));
    settle();
    standIn->script({{"path", "/user/decors/save"}});  // answers again
    EXPECT_TRUE(Dizezo::isLogin());
    EXPECT_EQ(ud().decors, (std::vector<UserDecor>{{decorations[0], number}}));
    EXPECT_TRUE(ui->notices.empty()) << ui->notices.front().title.toStdString();
    ASSERT_EQ(ui->toasts.size(), 1u);
    EXPECT_EQ(ui->toasts[0].text, told);

    // Tried again after a pause, and kept this time.
    advance(5000);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return stored()["decors"]["decors"] == Json({{{"id", decorations[0]}, {"num", number}}});
        },
        20000));
    ASSERT_TRUE(QTest::qWaitFor(savesIdle, 20000));
    EXPECT_EQ(userdata::decorDelayRequest().state, 0);
    EXPECT_EQ(ui->toasts.size(), 1u);
  }
}

// Quitting right after a change, when another device had saved the list meanwhile: the save at
// quitting got 409 and the process ended before the merge and its second save. Now quitting waits
// for them, with the window saying so.
TEST_F(UnsavedChanges, QuittingWaitsForTheMergeOfARefusedSaveAndItsSecondSave) {
  signIn();
  const std::string theirs = "app://enddrawer/detail/monsters?id=3";
  const std::string mine = "app://enddrawer/detail/items?id=2";
  saveElsewhere("/user/wikis/save", {{"wikis", {{"wikis", {theirs}}}}});
  ud().updateStarWiki(mine);
  const std::size_t before = sent("/user/wikis/save").size();

  std::size_t savesAtExit = 0;
  Json storedAtExit;
  Notify::exitProcess = [&](int code) {
    exits.push_back(code);
    savesAtExit = sent("/user/wikis/save").size();
    storedAtExit = stored();
  };
  Notify::onQuitApp();
  settle();
  confirm();
  QPointer<QWidget> cover = window->findChild<QWidget*>("savingCover");
  ASSERT_NE(cover, nullptr);
  EXPECT_TRUE(cover->isVisible());
  EXPECT_EQ(cover->geometry(), window->rect());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 20000));
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_TRUE(!cover || !cover->isVisible());
  // The refused save, then the merge's.
  EXPECT_EQ(savesAtExit, before + 2);
  EXPECT_EQ(storedAtExit["wikis"]["wikis"], Json({theirs, mine}));
  EXPECT_FALSE(unsent_saves::storedText().has_value());
}

// A sync that failed mid-session (a 500 to the reload after another device's save) signed the user
// out, and the sign-out counted a star waiting for its retry as saved: it was on neither side. A
// failing sync keeps the session and the star, which reaches the service once it answers.
TEST_F(UnsavedChanges, AFailedSyncMidSessionKeepsTheSessionAndTheWaitingChange) {
  signIn();
  const std::string mine = "app://enddrawer/detail/items?id=2";
  starWhileTheSaveFails(mine, 500);

  for (const int status : {500, 502, 503}) {
    SCOPED_TRACE(status);
    standIn->script({{"path", "/user/sync"}, {"status", status}, {"body", "boom"}, {"times", 1}});
    std::optional<bool> synced;
    Notify::resyncUserData([&](bool ok) { synced = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return synced.has_value(); }, 20000));
    settle();
    EXPECT_FALSE(*synced);
    EXPECT_TRUE(Dizezo::isLogin());
    EXPECT_TRUE(ud().isStarred(mine));
    EXPECT_TRUE(ud().starWikisUnsent());
  }
  standIn->script({{"path", "/user/wikis/save"}});
  advance(20000);
  ASSERT_TRUE(serviceHoldsStars({mine}));
  EXPECT_TRUE(Dizezo::isLogin());
}

// A sign-out with a change not yet on the service (here the service refused the sign-in) keeps it
// for that account: another account signing in next does not get it, the same account does.
TEST_F(UnsavedChanges, ASignOutKeepsAWaitingChangeForItsOwnAccountOnly) {
  signIn();
  const std::string first = email;
  const std::string mine = "app://enddrawer/detail/items?id=2";
  starWhileTheSaveFails(mine, 500);
  standIn->script({{"path", "/user/sync"}, {"status", 401}, {"body", "expired"}, {"times", 1}});
  Notify::resyncUserData();
  ASSERT_TRUE(QTest::qWaitFor([] { return !Dizezo::isLogin(); }, 20000));
  settle();
  standIn->script({{"path", "/user/wikis/save"}});
  const std::size_t saves = sent("/user/wikis/save").size();
  advance(60000);
  // Nothing is sent for a signed-out session: no save under way, and once any could have been
  // answered, none reached the service.
  EXPECT_TRUE(savesIdle());
  settle();
  ASSERT_TRUE(QTest::qWaitFor(savesIdle, 20000));
  EXPECT_EQ(sent("/user/wikis/save").size(), saves);

  // Another account: not its change.
  signIn();
  advance(10000);
  ASSERT_TRUE(QTest::qWaitFor(savesIdle, 20000));
  EXPECT_FALSE(ud().isStarred(mine));
  EXPECT_TRUE(serviceHoldsStars(Json::array()));

  // The first account again: its change is merged into its sync and saved.
  Dizezo::logoutAccount();
  settle();
  email = first;
  signInAgain();
  ASSERT_TRUE(synced());
  settle();
  EXPECT_TRUE(ud().isStarred(mine));
  advance(5000);
  EXPECT_TRUE(serviceHoldsStars({mine}));
}

// A restart of the views (a language change) builds a new user data: a star waiting for its retry
// was in the old one only, and the retry sent the new one's list without it. It goes into the new
// session's sync and is saved once the service answers.
TEST_F(UnsavedChanges, ARestartOfTheViewsDuringAnOutageKeepsTheChange) {
  signIn();
  const std::string mine = "app://enddrawer/detail/items?id=2";
  starWhileTheSaveFails(mine, 503);
  standIn->script({{"path", "/user/wikis/save"}});  // answers again

  const std::size_t syncs = sent("/user/sync").size();
  Notify::restartWithLoading();
  ASSERT_TRUE(QTest::qWaitFor([] { return !GlobalState::instance().loading.value; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return sent("/user/sync").size() > syncs; }, 20000));
  ASSERT_TRUE(synced());
  settle();
  EXPECT_TRUE(ud().isStarred(mine));
  advance(10000);
  ASSERT_TRUE(serviceHoldsStars({mine}));
  EXPECT_TRUE(Dizezo::isLogin());
}

// When the service cannot take the changes at quitting, they are kept and sent at the next start.
TEST_F(UnsavedChanges, WhatQuittingCouldNotSaveIsSentAtTheNextStart) {
  signIn();
  const std::vector<std::int64_t> decorations = decorationIds(1);
  const std::string mine = "app://enddrawer/detail/items?id=2";
  const auto build = SampleBuilds::full();
  auto savedBuild = tav_requests::appRequest("/user/builds/save", {{"build", build->toJson()}});
  ASSERT_TRUE(QTest::qWaitFor([&] { return savedBuild.isFinished(); }, 20000));
  const std::int64_t buildId = savedBuild.result().data.value("id", std::int64_t{0});
  ASSERT_GT(buildId, 0);
  for (const char* path : {"/user/wikis/save", "/user/decors/save", "/user/builds/updateSort"})
    standIn->script({{"path", path}, {"status", 503}, {"body", "busy"}});
  ud().updateStarWiki(mine);
  setLimit(decorations[0], 6);
  userdata::buildSortDelayRequest().changeSortIDs({{buildId, 777}});

  Notify::onQuitApp();
  settle();
  confirm();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !exits.empty(); }, 20000));
  ASSERT_TRUE(
      QTest::qWaitFor([] { return savesIdle() && userdata::buildSortDelayRequest().inFlight() == 0; }));
  EXPECT_TRUE(Dizezo::isLogin());
  ASSERT_TRUE(unsent_saves::storedText().has_value());

  // The next start, with the service answering again: a new process (saves idle, the record read
  // anew), a new user data, signed in with the stored token, synced.
  standIn->reset();
  UserData::setCurrent(nullptr);
  idleAllSaves();
  unsent_saves::reopen();
  Notify::restartWithLoading();
  ASSERT_TRUE(QTest::qWaitFor([] { return !GlobalState::instance().loading.value; }, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !sent("/user/sync").empty(); }, 20000));
  ASSERT_TRUE(synced());
  settle();
  EXPECT_TRUE(ud().isStarred(mine));
  EXPECT_EQ(ud().decors, (std::vector<UserDecor>{{decorations[0], 6}}));
  // Kept until the service has answered that it holds them.
  EXPECT_TRUE(unsent_saves::storedText().has_value());
  advance(5000);
  ASSERT_TRUE(received("/user/wikis/save", 1));
  ASSERT_TRUE(received("/user/decors/save", 1));
  ASSERT_TRUE(received("/user/builds/updateSort", 1));
  ASSERT_TRUE(
      QTest::qWaitFor([] { return savesIdle() && userdata::buildSortDelayRequest().inFlight() == 0; }));
  advance(unsent_saves::kKeepDelayMs);
  EXPECT_FALSE(unsent_saves::storedText().has_value());
  const Json base = stored();
  EXPECT_EQ(base["wikis"]["wikis"], Json({mine}));
  EXPECT_EQ(base["decors"]["decors"], Json({{{"id", decorations[0]}, {"num", 6}}}));
  auto synced = tav_requests::appRequest("/user/sync", Json::object());
  ASSERT_TRUE(QTest::qWaitFor([&] { return synced.isFinished(); }, 20000));
  EXPECT_EQ(synced.result().data["userData"]["userBuilds"]["builds"][0]["sortId"], 777);
}

}  // namespace
