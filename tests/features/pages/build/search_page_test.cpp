// The search page over a recording coordinator: its controls per coordinator state, what a start,
// an extra-skill start, a stop and a reset of all conditions do, the report on the clipboard,
// and the card grid's direction by column count.
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>

#include <set>

#include "base/buildsim/records/simulator_preset.h"
#include "build_fixture.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/page_build_searcher.h"
#include "game_rows.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/standard_icons.h"

namespace {

class SearchPage : public BuildFixture {
 protected:
  void open(QSize size = {1280, 800}) {
    startProgram(size);
    go("app://build/searcher");
    page = shown<PageBuildSearcher>();
    ASSERT_NE(page, nullptr);
  }
  MainStylePushButton* button(const char* name) {
    settle();
    return page->bottomBar()->findChild<MainStylePushButton*>(name);
  }
  bool enabled(const char* name) { return button(name)->button()->buttonEnabled(); }
  QString caption(const char* name) {
    auto* text = button(name)->findChild<AutoSizeText*>();
    return text ? text->text() : QString();
  }
  bool circling() {
    settle();
    return page->floatingButton()->findChildren<StandardIconView*>().size() == 2;
  }
  std::vector<QString> toastTexts() {
    std::vector<QString> out;
    for (auto* label : window->findChildren<QLabel*>("toastText")) out.push_back(label->text());
    return out;
  }
  // Puts a result, a result filter and an extra skill in the store, as a finished search leaves them.
  void fillStore() {
    CacheSimulator& sim = CacheSimulator::instance();
    sim.searchResults().push_back(std::make_shared<GearBuildSummary>(GearBuild{}));
    sim.filterSkills[42] = 2;
    sim.allExtraSkills().push_back(4201);
    ExtraSkillWidgets::state().activated = {4201};
    ExtraSkillWidgets::state().selection = 4202;
  }

  PageBuildSearcher* page = nullptr;
};

TEST_F(SearchPage, ControlsFollowTheCoordinator) {
  open();
  struct Row {
    BuildSimulatorState state;
    bool search, second;
    const char* secondCaption;
    bool circling;
  };
  for (const Row& r : {Row{BuildSimulatorState::Idle, false, false, "搜索额外技能", false},
                       Row{BuildSimulatorState::Ended, true, true, "搜索额外技能", false},
                       Row{BuildSimulatorState::Working, false, true, "停止搜索", true},
                       Row{BuildSimulatorState::Preparing, false, true, "停止中…", false}}) {
    SCOPED_TRACE(toString(r.state));
    search->set(r.state, -1);
    EXPECT_EQ(enabled("searchButton"), r.search);
    EXPECT_EQ(enabled("secondButton"), r.second);
    EXPECT_EQ(caption("secondButton"), r.secondCaption);
    EXPECT_EQ(circling(), r.circling);
  }
}

TEST_F(SearchPage, StartsEmptyTheResultsAndNavigate) {
  open();
  fillStore();
  BuildOption::preset().max = 300;
  page->startSearch();
  ASSERT_EQ(search->searches.size(), 1u);
  CacheSimulator& sim = CacheSimulator::instance();
  EXPECT_TRUE(sim.searchResults().empty());
  EXPECT_TRUE(sim.filterSkills.empty());
  EXPECT_TRUE(sim.filterResults.empty());
  // The job's conditions are its own: an edit made while it runs reaches only the next search.
  BuildOption::preset().emptyslot[0] = 4;
  EXPECT_EQ(search->searches[0].conditions.emptySlotsConditions[0], 0);
  EXPECT_EQ(search->searches[0].conditions.maxResultConditions, 300);
  EXPECT_EQ(search->searches[0].dataset, (std::vector<std::int64_t>{1, 1, 1, 1}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchresults"; }));

  // Back on the search page: an extra-skill start also empties the extra skills and the page's
  // selection, and opens the extra-skill page; the floating button leads there from then on.
  stack("build")->pop();
  settle();
  search->set(BuildSimulatorState::Ended, -1);
  fillStore();
  page->startExtraSearch();
  ASSERT_EQ(search->extraSearches.size(), 1u);
  EXPECT_TRUE(sim.allExtraSkills().empty());
  EXPECT_TRUE(sim.searchResults().empty());
  EXPECT_TRUE(ExtraSkillWidgets::state().activated.empty());
  EXPECT_EQ(ExtraSkillWidgets::state().selection, 0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchextra"; }));
  stack("build")->pop();
  settle();
  page->openResults();
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchextra"; }));
}

TEST_F(SearchPage, AFailedStartWarnsAndStillNavigates) {
  open();
  search->error = "no worker cache to search";
  page->startSearch();
  EXPECT_EQ(search->current, BuildSimulatorState::Ended);
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searchresults"; }));
  const auto toasts = toastTexts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "no worker cache to search"), toasts.end());
}

TEST_F(SearchPage, StopsKeepResultsAndAreIgnoredWhilePreparing) {
  open();
  search->set(BuildSimulatorState::Working, -1);
  CacheSimulator::instance().searchResults().push_back(std::make_shared<GearBuildSummary>(GearBuild{}));
  tap(button("secondButton"));
  EXPECT_EQ(search->resets, 1);
  EXPECT_EQ(search->current, BuildSimulatorState::Preparing);
  EXPECT_EQ(CacheSimulator::instance().searchResults().size(), 1u);
  tap(button("secondButton"));
  EXPECT_EQ(search->resets, 1);
}

TEST_F(SearchPage, ResetAllKeepsSexAndReportCopiesCompactJson) {
  open();
  SimulatorPreset& before = BuildOption::preset();
  before.skill.push_back(std::make_shared<SkillCondition>(7, 2));
  *before.weapon = {1, 3, 5};
  before.max = 900;
  *before.sex = {1};
  page->resetAll();
  settle();
  const SimulatorPreset& after = BuildOption::preset();
  EXPECT_TRUE(after.skill.empty());
  EXPECT_EQ(*after.weapon, (std::vector<std::int64_t>{0, 0, 0}));
  EXPECT_EQ(after.max, 100);
  EXPECT_EQ(*after.sex, std::vector<std::int64_t>{1});
  EXPECT_EQ(storedPreset().toJsonText(), after.toJsonText());

  // Nobody signed in: no talismans, no limits — empty lists.
  tap(page->findChild<QWidget*>("reportIssue"));
  settle();
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied, R"({"conditions":)" + after.toJson().dump() + R"(,"my_talisman":[],"my_decors":[]})");
  const auto toasts = toastTexts();
  EXPECT_NE(std::find(toasts.begin(), toasts.end(), "已复制【配装详情】到剪贴板!"), toasts.end());
}

TEST_F(SearchPage, OneColumnRunsUpwardsAndTwoColumnsDownwards) {
  open({500, 800});
  settle();
  ASSERT_EQ(page->columns(), 1);
  const auto top = [&](QWidget* w) { return w->mapTo(page->cardArea()->widget(), QPoint(0, 0)).y(); };
  // Tools lowest, the wanted skills just above, the result limit on top.
  QWidget* skills = page->cardView(0);
  QWidget* limit = page->cardView(9);
  EXPECT_GT(top(page->toolsBox()), top(skills));
  EXPECT_GT(top(skills), top(page->cardView(1)));
  EXPECT_LT(top(limit), top(page->cardView(8)));
  // The area opens at the bottom: the tools stand at the bottom of the visible part.
  QScrollBar* bar = page->cardArea()->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() == bar->maximum(); }));
  QWidget* viewport = page->cardArea()->viewport();
  const int toolsBottom = page->toolsBox()->mapTo(viewport, QPoint(0, page->toolsBox()->height())).y();
  EXPECT_NEAR(toolsBottom, viewport->height(), 10);

  // The floating button stands beside the bottom bar: no card passes under it at any width.
  const auto inPage = [&](QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
  EXPECT_FALSE(inPage(page->floatingButton()).intersects(inPage(viewport)));

  window->resize(1280, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->columns() == 2; }));
  settle();
  EXPECT_FALSE(inPage(page->floatingButton()).intersects(inPage(viewport)));
  settle();
  EXPECT_LT(top(page->toolsBox()), top(skills));
  EXPECT_EQ(top(skills), top(page->cardView(1)));
  EXPECT_NE(skills->x(), page->cardView(1)->x());
}

TEST_F(SearchPage, OnAWideWindowTheWantedSkillsSpreadOverHalfTheWidth) {
  // Six columns at 1920: the wanted skills take three of them, their skills side by side, instead
  // of a sixth of the width with the rest of the page empty; the other cards fill the rest.
  startProgram({1920, 1080});
  std::vector<SkillConditionPtr> wanted;
  for (const std::int64_t id : game_rows::ids("skillcommondata")) {
    if (game_rows::skillGroup(id) == 0 && wanted.size() < 6) wanted.push_back(std::make_shared<SkillCondition>(id, 1));
  }
  ASSERT_EQ(wanted.size(), 6u);
  BuildOption::preset().skill = wanted;
  go("app://build/searcher");
  page = shown<PageBuildSearcher>();
  ASSERT_NE(page, nullptr);
  window->resize(1920, 1080);
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->columns() == 6; })) << page->window()->width();
  settle();
  QWidget* skills = page->cardView(0);
  const int gridWidth = skills->parentWidget()->width();
  EXPECT_GE(skills->width(), gridWidth / 2 - 10);
  std::set<int> columns;
  for (auto* label : skills->findChildren<OutlinedText*>("skillLabel"))
    columns.insert(label->mapTo(skills, QPoint(0, 0)).x());
  EXPECT_GE(columns.size(), 3u) << "the skills stand side by side";
  for (std::size_t i = 1; i < 10; ++i) {
    QWidget* card = page->cardView(i);
    EXPECT_FALSE(QRect(card->pos(), card->size()).intersects(QRect(skills->pos(), skills->size()))) << i;
  }
  // Narrower, the card takes one column again.
  window->resize(1280, 800);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->columns() == 2; }));
  settle();
  EXPECT_EQ(skills->width(), page->cardView(1)->width());
}

}  // namespace
