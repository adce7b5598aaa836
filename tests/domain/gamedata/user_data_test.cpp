// The user data's local operations: loading, starring, history, reset and the search inputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/flow/flow_dispatcher.h"
#include "support/scratch_folder.h"
#include "support/console_capture.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/user_data_startup.h"
#include "game_tables.h"
#include "sized_lists.h"
#include "user_data_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class UserDataSync : public ::testing::Test {
 protected:
  ManualFlowQueue flow;
  UserDataEnvironment env;
  UserData& ud = *env.ud;
};

TEST_F(UserDataSync, LoadReadsThePresetAndHistoryAndDefaultsAnUnreadablePreset) {
  EXPECT_EQ(ud.curSimCondition.toJsonText(), SimulatorPreset().toJsonText());
  EXPECT_TRUE(ud.wikiHistory.empty());

  SimulatorPreset saved;
  saved.max = 500;
  env.store->setString("app_preset_conditions", saved.toJsonText());
  env.store->setStringList("wiki_history", {"app://enddrawer/detail/monsters?id=3"});
  AppPersist::clearRegistry();
  AppPersist::init();
  UserData fresh(env.links);
  fresh.load();
  EXPECT_EQ(fresh.curSimCondition.max, 500);
  EXPECT_EQ(fresh.wikiHistory, std::vector<std::string>{"app://enddrawer/detail/monsters?id=3"});

  // Broken text, and a list of another length than the cards edit: the defaults, while the store
  // keeps the text until the next edit.
  for (const std::string& stored : {std::string("{\"skill\": [[1,"), [] {
                                      SimulatorPreset shortWeapon;
                                      shortWeapon.max = 700;
                                      shortWeapon.weapon->pop_back();
                                      return shortWeapon.toJsonText();
                                    }()}) {
    SCOPED_TRACE(stored);
    env.store->setString("app_preset_conditions", stored);
    AppPersist::clearRegistry();
    AppPersist::init();
    UserData repaired(env.links);
    repaired.load();
    EXPECT_EQ(repaired.curSimCondition.toJsonText(), SimulatorPreset().toJsonText());
    EXPECT_EQ(env.store->getString("app_preset_conditions"), stored);
  }
}

TEST_F(UserDataSync, StarringTogglesTheEqualAddressOnly) {
  const std::string skill1 = "app://enddrawer/detail/skillcommondata?id=1";
  const std::string skill12 = "app://enddrawer/detail/skillcommondata?id=12";
  int fired = 0;
  auto subscription = ud.starsChanged.controller().listen([&] { ++fired; });
  ud.starWikis = {skill12, "", "app://a"};

  ud.updateStarWiki(skill1);
  EXPECT_EQ(ud.starWikis, (std::vector<std::string>{skill12, "app://a", skill1}));
  EXPECT_TRUE(ud.isStarred(skill1));
  EXPECT_TRUE(ud.isStarred(skill12));
  EXPECT_FALSE(ud.isStarred("app://enddrawer/detail/skillcommondata?id="));

  ud.updateStarWiki(skill1);
  EXPECT_EQ(ud.starWikis, (std::vector<std::string>{skill12, "app://a"}));
  EXPECT_FALSE(ud.isStarred(skill1));
  flow.drain();
  EXPECT_EQ(fired, 2);
  // Each toggle restarted the save of the stars.
  EXPECT_EQ(userdata::wikiDelayRequest().state, 1);
  EXPECT_EQ(ud.syncState.value, 1);
}

TEST_F(UserDataSync, HistoryKeepsTheLastThirtyVisitsAndStoresThem) {
  auto url = [](int i) { return "app://enddrawer/detail/monsters?id=" + std::to_string(i); };
  for (int i = 1; i <= 31; ++i) ud.updateWikiHistory(url(i));
  ASSERT_EQ(ud.wikiHistory.size(), 30u);
  EXPECT_EQ(ud.wikiHistory.front(), url(2));
  EXPECT_EQ(ud.wikiHistory.back(), url(31));

  ud.updateWikiHistory(url(10));
  EXPECT_EQ(ud.wikiHistory.size(), 30u);
  EXPECT_EQ(ud.wikiHistory.back(), url(10));
  EXPECT_EQ(std::count(ud.wikiHistory.begin(), ud.wikiHistory.end(), url(10)), 1);
  EXPECT_EQ(env.store->getStringList("wiki_history"), ud.wikiHistory);
  EXPECT_EQ(AppPersist::readStringList("wiki_history"), ud.wikiHistory);
}

TEST_F(UserDataSync, ResetEmptiesBuildsAndTalismansOnly) {
  auto t = std::make_shared<UserTalisman>();
  t->id = 4;
  ud.talismans = {t};
  ud.builds = {std::make_shared<UserBuild>()};
  ud.decors = {{1, 2}};
  ud.starWikis = {"app://a"};
  ud.wikiHistory = {"app://b"};
  EXPECT_EQ(ud.getTalisman(4), t);
  EXPECT_EQ(ud.getTalisman(5), nullptr);
  const int rebuilds = env.links->talismanIndexRebuilds;

  ud.reset();
  EXPECT_TRUE(ud.talismans.empty());
  EXPECT_TRUE(ud.builds.empty());
  EXPECT_EQ(ud.decors, (std::vector<UserDecor>{{1, 2}}));
  EXPECT_EQ(ud.starWikis, std::vector<std::string>{"app://a"});
  EXPECT_EQ(ud.wikiHistory, std::vector<std::string>{"app://b"});
  EXPECT_EQ(ud.getTalisman(4), nullptr);
  EXPECT_EQ(env.links->talismanIndexRebuilds, rebuilds + 1);
}

// The kept record in a file of the test's own; `replaceStored` puts a text there as an earlier
// run (or a damaged disk) left it, and the next use reads it as a new process would.
class KeptChanges : public UserDataSync {
 protected:
  void SetUp() override { unsent_saves::open(file_); }
  void TearDown() override { unsent_saves::open(std::nullopt); }

  const std::filesystem::path& file() const { return file_; }
  void replaceStored(const std::string& text) const {
    unsent_saves::storedText();  // every write asked for has ended
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << text;
    unsent_saves::reopen();
  }
  static Json stored() {
    const auto text = unsent_saves::storedText();
    return text ? Json::parse(*text) : Json();
  }

 private:
  const std::filesystem::path file_ = freshTestFolder() / unsent_saves::kFileName;
};

// What a run could not save is kept per user and taken in by that user's next sync, merged like
// the session's own changes; a second run that ends without a sync adds its changes to what was
// kept; another user's sync leaves it alone. A change holds only the entries that differ.
TEST_F(KeptChanges, ChangesKeptAtTheEndOfARunGoIntoTheSameUsersNextSync) {
  const Json firstSync = Json::parse(
      R"({"decors":{"decors":[{"id":1,"num":1},{"id":2,"num":2}],"lastModifiedTime":5},
          "wikis":{"wikis":["app://a","app://b"],"lastModifiedTime":6}})");
  ud.updateUserBase(firstSync);
  ud.updateStarWiki("app://a");  // unstarred
  ud.updateStarWiki("app://c");
  ud.decors = {{1, 4}, {2, 2}};
  userdata::buildSortDelayRequest().changeSortIDs({{7, 70}});
  unsent_saves::keep(ud, 42);
  unsent_saves::keep(ud, 0);  // nobody signed in: nothing
  EXPECT_EQ(stored()["42"], Json::parse(R"({"decors":{"base":[{"id":1,"num":1}],"changed":[{"id":1,"num":4}]},
                                            "wikis":{"base":["app://a"],"changed":["app://c"]},
                                            "buildSorts":[[7,70]]})"));
  idleAllSaves();

  // A second run of user 42 ends before any sync: its star joins what was kept.
  unsent_saves::reopen();
  auto second = std::make_shared<UserData>(env.links);
  second->updateStarWiki("app://d");
  unsent_saves::keep(*second, 42);
  idleAllSaves();
  // User 9's run keeps its own.
  unsent_saves::reopen();
  auto other = std::make_shared<UserData>(env.links);
  other->updateStarWiki("app://x");
  unsent_saves::keep(*other, 9);
  idleAllSaves();

  // The third run: user 9's sync takes only user 9's record.
  unsent_saves::reopen();
  auto nine = std::make_shared<UserData>(env.links);
  unsent_saves::takeBack(*nine, 9);
  EXPECT_TRUE(nine->carried.has_value());
  auto third = std::make_shared<UserData>(env.links);
  EXPECT_EQ(userdata::buildSortDelayRequest().pendingSortIDs.size(), 0u);
  // User 42's sync: the service has meanwhile changed decoration 2 and starred e on another device.
  unsent_saves::takeBack(*third, 42);
  ASSERT_TRUE(third->carried.has_value());
  EXPECT_EQ(userdata::buildSortDelayRequest().pendingSortIDs.size(), 1u);
  third->updateUserBase(Json::parse(
      R"({"decors":{"decors":[{"id":1,"num":1},{"id":2,"num":3}],"lastModifiedTime":8},
          "wikis":{"wikis":["app://a","app://b","app://e"],"lastModifiedTime":9}})"));
  EXPECT_FALSE(third->carried.has_value());
  EXPECT_EQ(third->starWikis, (std::vector<std::string>{"app://b", "app://e", "app://c", "app://d"}));
  EXPECT_EQ(third->decors, (std::vector<UserDecor>{{1, 4}, {2, 3}}));
  EXPECT_TRUE(third->starWikisUnsent());
  EXPECT_TRUE(third->decorsUnsent());
  EXPECT_EQ(third->starWikisVersion, 9);
  EXPECT_EQ(userdata::wikiDelayRequest().state, 1);  // the merge waits for its save
  // Kept until the service has them; a second sync of the session does not take them in twice.
  EXPECT_TRUE(stored().contains("42"));
  EXPECT_EQ(third->keptChangesOf, 42);
  unsent_saves::takeBack(*third, 42);
  EXPECT_FALSE(third->carried.has_value());
  // The session unstars d, which only the kept record had: kept at the end of the run without it.
  third->updateStarWiki("app://d");
  unsent_saves::keep(*third, 42);
  idleAllSaves();
  unsent_saves::reopen();
  auto fourth = std::make_shared<UserData>(env.links);
  unsent_saves::takeBack(*fourth, 42);
  ASSERT_TRUE(fourth->carried.has_value() && fourth->carried->starWikis.has_value());
  EXPECT_EQ(fourth->carried->starWikis->first, (std::vector<std::string>{"app://a"}));
  EXPECT_EQ(fourth->carried->starWikis->second, (std::vector<std::string>{"app://c"}));
  EXPECT_TRUE(stored().contains("9"));

  // A damaged record is dropped.
  replaceStored("{not json");
  unsent_saves::takeBack(*std::make_shared<UserData>(env.links), 42);
  EXPECT_FALSE(unsent_saves::storedText().has_value());
  EXPECT_FALSE(std::filesystem::exists(file()));
}

// A kept record of 400,000 starred entries (17.9 MB) held the interface for more than 80 s at the
// first sync, and one of 8 MB merged into a star list that no save could carry, sent again and
// again. What is read back is bounded by what one save carries: a text larger than a record can
// be is dropped whole, a user's record with a list longer than one save carries is dropped alone,
// each with one warning; a record within the bounds is taken in.
TEST_F(KeptChanges, AKeptRecordLargerThanOneSaveCarriesIsDroppedWithOneWarning) {
  const auto starList = [](std::size_t bytes) {
    Json list = Json::array();
    for (std::size_t i = 0; list.dump().size() < bytes; i += 1000) {
      for (std::size_t k = i; k < i + 1000; ++k)
        list.push_back("app://enddrawer/detail/skilldata?id=" + std::to_string(100000000 + k));
    }
    return list;
  };
  const auto warnings = [](const LogLines& log) {
    return std::count_if(log.records.begin(), log.records.end(),
                         [](const std::string& r) { return r.starts_with("WARNING the kept unsaved changes"); });
  };
  const auto record = [](const Json& changed) {
    return Json({{"wikis", {{"base", Json::array()}, {"changed", changed}}}});
  };
  {
    LogLines log;
    const std::string huge = Json({{"42", record(starList(unsent_saves::kMaxKeptBytes + 1))}}).dump();
    replaceStored(huge);
    unsent_saves::takeBack(ud, 42);
    EXPECT_FALSE(ud.carried.has_value());
    EXPECT_FALSE(unsent_saves::storedText().has_value());
    EXPECT_EQ(warnings(log), 1);
  }
  {
    LogLines log;
    // Within the old bounds (8 MB, 100,000 entries), beyond one save.
    const Json tooLong = starList(unsent_saves::kMaxSaveBytes + 1000);
    ASSERT_LT(tooLong.size(), 100000u);
    const Json fits = starList(unsent_saves::kMaxSaveBytes - 50000);
    replaceStored(Json({{"42", record(tooLong)}, {"9", record(fits)}}).dump());
    auto first = std::make_shared<UserData>(env.links);
    unsent_saves::takeBack(*first, 42);
    EXPECT_FALSE(first->carried.has_value());
    EXPECT_EQ(warnings(log), 1);
    // The other user's record stays, and is taken in at that user's sync.
    auto other = std::make_shared<UserData>(env.links);
    unsent_saves::takeBack(*other, 9);
    ASSERT_TRUE(other->carried.has_value() && other->carried->starWikis.has_value());
    EXPECT_EQ(other->carried->starWikis->second.size(), fits.size());
    EXPECT_EQ(warnings(log), 1);
    EXPECT_FALSE(stored().contains("42"));
  }
}

// A kept star list of exactly 1 MB was taken in, and its save, which carries the list inside the
// save's members and version, was refused by the service as larger than it takes, at every start.
// The record is bounded by the whole body of the save that sends what it keeps: the list with the
// save's members and the longest version, the sort ids in the form the sort save sends them.
TEST_F(KeptChanges, TheRecordIsBoundedByTheWholeBodyOfTheSaveThatSendsIt) {
  // {"wikis":{"wikis":LIST,"lastModifiedTime":VERSION}} with the longest version there is.
  const std::size_t aroundTheList = std::string(R"({"wikis":{"wikis":,"lastModifiedTime":-9223372036854775808}})").size();
  const std::size_t fits = unsent_saves::kMaxSaveBytes - aroundTheList;
  // Sort ids as kept ([1000000000,1000000000]) and as sent ({"id":1000000000,"sortId":1000000000}).
  const auto sorts = [](std::size_t count) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i) list.push_back({1000000000 + i, 1000000000 + i});
    return list;
  };
  const auto decors = [](int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back({{"id", 1000000 + i}, {"num", 3}});
    return list;
  };
  const auto wikis = [](Json changed) { return Json({{"wikis", {{"base", Json::array()}, {"changed", std::move(changed)}}}}); };
  const struct {
    const char* what;
    Json record;
    bool takenIn;
  } cases[] = {
      {"a star list of exactly 1 MB", wikis(starListOfBytes(unsent_saves::kMaxSaveBytes)), false},
      {"a star list one byte too long for its save", wikis(starListOfBytes(fits + 1)), false},
      {"a star list whose save is just within 1 MB", wikis(starListOfBytes(fits)), true},
      // {"id":1000000,"num":3}, and a comma: 23 bytes a limit.
      {"a decoration list just past 1 MB", Json({{"decors", {{"base", Json::array()}, {"changed", decors(45600)}}}}),
       false},
      // 35,000 ids: 0.8 MB as kept, 1.3 MB as sent.
      {"sort ids within 1 MB as kept but not as sent", Json({{"buildSorts", sorts(35000)}}), false},
      {"sort ids within 1 MB as sent", Json({{"buildSorts", sorts(20000)}}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    idleAllSaves();
    LogLines log;
    replaceStored(Json({{"42", c.record}}).dump());
    UserData into(env.links);
    unsent_saves::takeBack(into, 42);
    const bool takenIn = into.carried.has_value() || !userdata::buildSortDelayRequest().pendingSortIDs.empty();
    EXPECT_EQ(takenIn, c.takenIn);
    const auto dropped = std::count_if(log.records.begin(), log.records.end(), [](const std::string& r) {
      return r.starts_with("WARNING the kept unsaved changes");
    });
    EXPECT_EQ(dropped, c.takenIn ? 0 : 1);
  }
  idleAllSaves();
}

// Earlier versions kept the record in the preferences: it moves to the file at the first use, and
// leaves the preferences once the file holds it.
TEST_F(KeptChanges, ARecordInThePreferencesOfAnEarlierVersionMovesToTheFile) {
  env.store->setString(unsent_saves::kKey,
                       R"({"42":{"wikis":{"base":["app://a","app://b"],"changed":["app://b","app://c"]}}})");
  unsent_saves::reopen();
  unsent_saves::takeBack(ud, 42);
  ASSERT_TRUE(ud.carried.has_value() && ud.carried->starWikis.has_value());
  EXPECT_EQ(ud.carried->starWikis->second, (std::vector<std::string>{"app://b", "app://c"}));
  EXPECT_FALSE(env.store->contains(unsent_saves::kKey));
  EXPECT_EQ(stored()["42"]["wikis"]["changed"], Json({"app://b", "app://c"}));
}

TEST_F(UserDataSync, GenBuildDecorsFollowsTheDecorationSettingsAndRankTiers) {
  DataTD table;
  // Rarities 2, 3 (tier 0), 4, 7 (tier 1), 8, 10 (tier 2).
  ASSERT_TRUE(table.load(decorationTableText({{11, 2}, {12, 3}, {13, 4}, {14, 7}, {15, 8}, {16, 10}})));
  env.links->decorations = &table;
  using Map = std::vector<std::pair<std::int64_t, std::int64_t>>;
  struct Case {
    std::vector<std::int64_t> decor;
    std::vector<std::int64_t> hr;
    std::vector<UserDecor> limits;
    Map want;
    const char* why;
  } cases[] = {
      {{1, 1, 0}, {0, 1, 2}, {{11, 3}}, {}, "decorations not used"},
      {{0, 1, 0},
       {0, 1, 2},
       {{11, 3}},
       {{11, 999}, {12, 999}, {13, 999}, {14, 999}, {15, 999}, {16, 999}},
       "no limit"},
      {{0, 0, 0},
       {0, 1, 2},
       {{11, 3}, {15, 0}, {15, 2}},
       {{11, 3}, {12, 999}, {13, 999}, {14, 999}, {15, 2}, {16, 999}},
       "my limits, others without limit"},
      {{0, 0, 1},
       {0, 1, 2},
       {{11, 3}, {15, 0}},
       {{11, 3}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}},
       "my limits, others none"},
      {{0, 0, 1}, {0, 1, 2}, {}, {{11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0}, {16, 0}}, "no limits stored"},
      {{0, 1, 0}, {0}, {}, {{11, 999}, {12, 999}}, "tier 0"},
      {{0, 1, 0}, {1}, {}, {{11, 999}, {12, 999}, {13, 999}, {14, 999}}, "tier 1"},
      {{0, 1, 0}, {2}, {}, {{11, 999}, {12, 999}, {13, 999}, {14, 999}, {15, 999}, {16, 999}}, "tier 2"},
      {{0, 1, 0}, {}, {}, {{11, 999}, {12, 999}}, "no tier"},
  };
  for (const auto& c : cases) {
    *ud.curSimCondition.decor = c.decor;
    *ud.curSimCondition.hr = c.hr;
    ud.decors = c.limits;
    const auto got = ud.genBuildDecors();
    EXPECT_EQ(Map(got.begin(), got.end()), c.want) << c.why;
  }
}

TEST_F(UserDataSync, GenBuildTalismansKeepsListOrder) {
  for (std::int64_t id : {3, 1, 2}) {
    auto t = std::make_shared<UserTalisman>();
    t->id = id;
    t->slots = {5, 0, 0};
    ud.talismans.push_back(t);
  }
  const auto list = ud.genBuildTalismans();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].id, 3);
  EXPECT_EQ(list[2].id, 2);
  EXPECT_EQ(list[1].slotType[0], 1);
}

TEST_F(UserDataSync, TheCacheStartupRegistersTheSettingsAndMakesTheUserDataCurrent) {
  GameTables tables;
  tables.addText("accessorydata", decorationTableText({{11, 2}, {15, 8}}));
  CacheStartup startup;
  addUserDataStartup(startup);
  Cache::setStartup(startup);
  AppPersist::clearRegistry();
  startup.initSettings();
  EXPECT_EQ(AppPersist::keys().size(), 78u);
  Cache::ud = startup.newUserData();
  EXPECT_EQ(UserData::current(), Cache::ud);
  EXPECT_EQ(Cache::ud->curSimCondition.toJsonText(), SimulatorPreset().toJsonText());

  const Json talisman = {{"id", 5},
                         {"skills", {{{"skillId", 12}, {"level", 1}}, {{"skillId", 0}, {"level", 0}}}},
                         {"slots", {1, 0, 0}},
                         {"sortId", 1},
                         {"rarity", 6}};
  Cache::ud->updateTalismans({{"talismans", {talisman}}});
  ASSERT_EQ(Cache::skillUserTalismanMap.count(12), 1u);
  EXPECT_EQ(Cache::skillUserTalismanMap.at(12), Cache::ud->talismans);
  Cache::ud->reset();
  EXPECT_TRUE(Cache::skillUserTalismanMap.empty());

  *Cache::ud->curSimCondition.hr = {0};
  const auto decors = Cache::ud->genBuildDecors();
  EXPECT_EQ((std::vector<std::pair<std::int64_t, std::int64_t>>(decors.begin(), decors.end())),
            (std::vector<std::pair<std::int64_t, std::int64_t>>{{11, 999}}));

  Cache::ud = nullptr;
  Cache::setStartup({});
}

}  // namespace
