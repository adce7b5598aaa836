// The search pages over the real coordinator on the installed default set, signed in at the
// stand-in with the generator's user fixture: a normal search ends on the results page with the
// synced decoration limits in its job; an extra-skill search ends in its last phase, continues
// with a selection and writes the conditions back; on the results page of a real search, filtering
// by an extra skill, sorting by defence and pinning a weapon work on the live list, and a card's
// save opens the build editor on that build, whose save the stand-in keeps.
#include <algorithm>
#include <fstream>

#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/search_presets.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "build_fixture.h"
#include "domain/buildsim/coordinator/result_filter.h"
#include "domain/buildsim/summaries/result_comparators.h"
#include "domain/buildsim/summaries/result_sorter.h"
#include "domain/gamedata/user_build.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/page_build_search_extra.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/build/results/page_build_results.h"
#include "features/pages/edit_build/edit_build_registration.h"
#include "features/pages/edit_build/page_sub_edit_build.h"
#include "game_rows.h"
#include "result_card_probe.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/notify.h"

namespace {

// Passes every call on to the process's coordinator and keeps the jobs' user sides.
class RecordingCoordinator : public SearchControl {
 public:
  std::vector<WorkerUserSettings> jobs;
  SearchControl& real = SearchControl::coordinator();
  BuildSimulatorState state() const override { return real.state(); }
  int extraPhase() const override { return real.extraPhase(); }
  std::int64_t extraProgress() const override { return real.extraProgress(); }
  std::int64_t elapsedMilliseconds() const override { return real.elapsedMilliseconds(); }
  std::string lastError() const override { return real.lastError(); }
  void beginSearch(WorkerUserSettings s) override {
    jobs.push_back(s);
    real.beginSearch(std::move(s));
  }
  void beginExtraSearch(WorkerUserSettings s) override {
    jobs.push_back(s);
    real.beginExtraSearch(std::move(s));
  }
  void resetSearch() override { real.resetSearch(); }
};

class SearchPagesRealSearch : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    coordinator = std::make_shared<RecordingCoordinator>();
    SearchControl::install(coordinator);
    standIn = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standIn->running()) << standIn->error();
  }
  void TearDown() override {
    BuildFixture::TearDown();
    standIn.reset();
  }

  // Signs up and in, saves the fixture's decoration limits at the stand-in and syncs them.
  void signInWithFixture() {
    std::ifstream in(OLLARO_DEFAULT_USER_FIXTURE);
    ASSERT_TRUE(in) << "no user fixture of the default set";
    const nlohmann::ordered_json fixture = nlohmann::ordered_json::parse(in);
    decors = fixture["userBase"]["decors"]["decors"];
    ASSERT_FALSE(decors.empty());
    const auto call = [](const std::string& path, nlohmann::ordered_json body, bool app) {
      auto future =
          app ? tav_requests::appRequest(path, std::move(body)) : tav_requests::apiRequest(path, false, body);
      EXPECT_TRUE(QTest::qWaitFor([&] { return future.isFinished(); }, 20000)) << path;
      const ResponseData reply = future.result();
      EXPECT_TRUE(reply.ok()) << path << ": " << reply.error.value_or("") << " " << reply.status;
      return reply;
    };
    ASSERT_TRUE(call("/registerEmail",
                     {{"email", "searcher@example.com"},
                      {"pass", "pw-123456"},
                      {"langCode", "chs"},
                      {"nickname", "N"}},
                     false)
                    .ok());
    ASSERT_TRUE(
        call("/login", {{"channel", 1}, {"data", "searcher@example.com"}, {"pass", "pw-123456"}}, false)
            .ok());
    ASSERT_TRUE(call("/user/decors/save", {{"decors", {{"decors", decors}}}}, true).ok());
    Notify::resyncUserData();
    ASSERT_TRUE(
        QTest::qWaitFor([] { return UserData::current() && !UserData::current()->decors.empty(); }, 20000));
  }

  bool ended(int timeoutMs) {
    return QTest::qWaitFor([] { return SearchControl::current().state() == BuildSimulatorState::Ended; },
                           timeoutMs);
  }

  // The page of that class on top of the sub-page stack, or null.
  template <class Page>
  Page* shownSubPage() const {
    PageNavigator* sub = stack("sub");
    QWidget* view = sub && sub->currentPage() ? sub->viewOf(*sub->currentPage()) : nullptr;
    return view ? view->findChild<Page*>() : nullptr;
  }

  std::shared_ptr<RecordingCoordinator> coordinator;
  std::unique_ptr<StandInProcess> standIn;
  nlohmann::ordered_json decors;
};

TEST_F(SearchPagesRealSearch, EasyEndsOnTheResultsPageWithTheSyncedLimits) {
  startProgram({1280, 800}, standIn.get());
  signInWithFixture();
  ASSERT_TRUE(ended(30000));
  std::optional<SimulatorPreset> easy = search_presets::load("easy");
  ASSERT_TRUE(easy);
  BuildOption::preset() = std::move(*easy);
  *BuildOption::preset().decor = {0, 0, 0};  // the user's own limits
  go("app://build/searcher");
  shown<PageBuildSearcher>()->startSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchresults"; }));
  ASSERT_TRUE(ended(60000));
  EXPECT_TRUE(SearchControl::current().lastError().empty());
  EXPECT_FALSE(CacheSimulator::instance().searchResults().empty());
  // The job carries every synced limit (within the rank tiers of the conditions).
  ASSERT_EQ(coordinator->jobs.size(), 1u);
  const IdMap<std::int64_t>& usable = coordinator->jobs[0].userDecors;
  const IdMap<std::int64_t> expected = UserData::current()->genBuildDecors();
  int limited = 0;
  for (const auto& d : decors) {
    const auto it = usable.find(d["id"].get<std::int64_t>());
    if (it == usable.end()) continue;
    EXPECT_EQ(it->second, d["num"].get<std::int64_t>());
    ++limited;
  }
  EXPECT_GT(limited, 0);
  EXPECT_EQ(usable.size(), expected.size());
}

TEST_F(SearchPagesRealSearch, AnExtraSearchEndsContinuesAndUpdatesTheConditions) {
  startProgram({1280, 800}, standIn.get());
  ASSERT_TRUE(ended(30000));
  // The easy set (the medium set's extra-skill search takes about half a minute on a busy machine,
  // which the snapshot of the page shows), with the five armour parts locked: every check of an
  // extra-skill search prepares and searches the job again, and locked parts are neither scored
  // nor walked, which halves the work of both searches without changing what the page does.
  std::optional<SimulatorPreset> easy = search_presets::load("easy");
  ASSERT_TRUE(easy);
  BuildOption::preset() = std::move(*easy);
  const std::vector<std::int64_t> armour = game_rows::firstArmourOfEachPart();
  for (std::size_t part = 0; part < armour.size(); ++part) {
    ASSERT_NE(armour[part], 0) << "no armour piece of part " << part;
    (*BuildOption::preset().lockGear)[part] = armour[part];
  }
  go("app://build/searcher");
  shown<PageBuildSearcher>()->startExtraSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchextra"; }));
  ASSERT_TRUE(ended(60000));
  const int phase = SearchControl::current().extraPhase();
  EXPECT_TRUE(phase >= 4 && phase <= 6) << phase;

  // Continue with one found skill level selected: the search runs again with it taken in.
  auto* page = shown<PageBuildSearchExtra>();
  ASSERT_NE(page, nullptr);
  settle();
  std::int64_t chosen = 0;
  for (const std::int64_t code : page->shownEntries()) {
    if (!extra_skill::isSlot(code)) {
      chosen = code;
      break;
    }
  }
  ASSERT_NE(chosen, 0);
  ExtraSkillWidgets::onSelect(chosen);
  page->continueSearch();
  EXPECT_EQ(ExtraSkillWidgets::state().activated, std::vector<std::int64_t>{chosen});
  ASSERT_TRUE(ended(60000));
  EXPECT_GE(SearchControl::current().extraPhase(), 4);

  // Update conditions writes it into the saved conditions and goes back to the search page.
  page->updateConditions();
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searcher"; }));
  bool written = false;
  for (const auto& c : storedPreset().skill)
    written =
        written || (c->skillId == extra_skill::keyOf(chosen) && c->level == extra_skill::levelOf(chosen));
  EXPECT_TRUE(written);
}

TEST_F(SearchPagesRealSearch, ResultsFilterSortPinAndSaveOnTheLiveList) {
  registerEditBuildViews();
  // Pages leave their stack through the kit's seam, as in the program.
  installKitShellSeams();
  startProgram({1280, 800}, standIn.get());
  signInWithFixture();
  ASSERT_TRUE(ended(30000));
  // The easy skills with one weapon locked: every result has a weapon row to pin.
  std::optional<SimulatorPreset> conditions = search_presets::load("easy-weapon");
  ASSERT_TRUE(conditions);
  const std::int64_t limit = conditions->max;
  BuildOption::preset() = std::move(*conditions);
  go("app://build/searcher");
  shown<PageBuildSearcher>()->startSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchresults"; }));
  ASSERT_TRUE(ended(60000));
  CacheSimulator& store = CacheSimulator::instance();
  EXPECT_EQ(static_cast<std::int64_t>(store.searchResults().size()), limit);
  auto* page = shown<PageBuildResults>();
  ASSERT_NE(page, nullptr);
  settle();
  EXPECT_EQ(page->shownResults().size(), store.searchResults().size());

  // Filtering by one extra skill the results offer (one that some, but not all, of them reach)
  // keeps exactly those that reach its level.
  const auto reaching = [&](std::int64_t key, std::int64_t least) {
    return std::count_if(store.searchResults().begin(), store.searchResults().end(), [&](const auto& result) {
      const auto it = result->skills.find(key);
      return it != result->skills.end() && it->second >= least;
    });
  };
  std::int64_t skill = 0;
  std::int64_t level = 0;
  for (const std::int64_t offered : store.filterExtraSkills) {
    if (extra_skill::isSlot(offered)) continue;
    const auto count = reaching(extra_skill::keyOf(offered), result_filter::shownLevel(offered));
    if (count >= 2 && count < limit) {
      skill = extra_skill::keyOf(offered);
      level = result_filter::shownLevel(offered);
      break;
    }
  }
  ASSERT_NE(skill, 0) << "no extra skill that some results reach";
  result_filter::tap(store, BuildOption::preset(), skill, level);
  settle();
  const GearBuildSummaryList filtered = page->shownResults();
  EXPECT_EQ(static_cast<std::int64_t>(filtered.size()), reaching(skill, level));
  for (const auto& result : filtered) {
    const auto it = result->skills.find(skill);
    ASSERT_NE(it, result->skills.end());
    EXPECT_GE(it->second, level);
  }

  // Sorting by defence orders that filtered list, highest first.
  auto sorter = std::make_shared<Sorter>();
  for (const auto& comparator : sorter->comparators) {
    if (dynamic_cast<BuildDefenceComparator*>(comparator.get())) comparator->checked = true;
  }
  page->applySorter(sorter);
  settle();
  const GearBuildSummaryList& sorted = page->shownResults();
  ASSERT_EQ(sorted.size(), filtered.size());
  for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_GE(sorted[i - 1]->defence, sorted[i]->defence) << i;

  // Pinning the first card's weapon shows it on every card in view.
  ResultCardView* first = result_card_probe::cardOf(page, 0);
  ASSERT_NE(first, nullptr);
  const QString pinned = result_card_probe::gearName(first, 6);
  ASSERT_FALSE(pinned.isEmpty());
  result_card_probe::tapPiece(first, "gear6/pin");
  ASSERT_TRUE(page->syncWeapon());
  for (int i = 0; ResultCardView* card = result_card_probe::cardOf(page, i); ++i)
    EXPECT_EQ(result_card_probe::gearName(card, 6), pinned) << i;

  // The second card's save opens the editor on that build with the pinned weapon.
  const std::shared_ptr<UserBuild> expected = UserBuild::fromBuild(page->getCombinedBuild(sorted[1])->build);
  const auto gearIds = [](const UserBuild& build) {
    std::vector<std::int64_t> ids;
    for (const auto& gear : build.gears) ids.push_back(gear ? gear->gearId : 0);
    return ids;
  };
  result_card_probe::tapPiece(result_card_probe::cardOf(page, 1), "save");
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return shownSubPage<PageSubEditBuild>() && !stack("sub")->animating(); }));
  settle();
  PageSubEditBuild* editor = shownSubPage<PageSubEditBuild>();
  EXPECT_EQ(stack("sub")->currentPage()->url.rfind("app://sub/edit/build?id=0&code=", 0), 0u);
  ASSERT_TRUE(editor->curBuild());
  EXPECT_EQ(gearIds(*editor->curBuild()), gearIds(*expected));

  // Its save is kept by the service.
  tap(editor->saveButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownSubPage<PageSubEditBuild>() == nullptr; }, 20000));
  std::optional<ResponseData> sync;
  Dizezo::request("/user/sync", [&](ResponseData reply) { sync = std::move(reply); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return sync.has_value(); }, 20000));
  ASSERT_TRUE(sync->ok());
  const auto& builds = sync->data["userData"]["userBuilds"]["builds"];
  ASSERT_EQ(builds.size(), 1u);
  const ShareCodeResult stored = UserBuild::decode(builds[0]["code"].get<std::string>());
  ASSERT_TRUE(stored.build);
  EXPECT_EQ(gearIds(*stored.build), gearIds(*expected));
}

}  // namespace
