// The extra-skill page over a recording coordinator: its header by state and phase, taps on
// found and activated tiles, the hide option, Continue and Update conditions.
#include <map>
#include <set>

#include "base/buildsim/records/extra_skill_code.h"
#include "build_fixture.h"
#include "features/pages/build/options/build_option.h"
#include "features/pages/build/page_build_search_extra.h"
#include "game_rows.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/outlined_text.h"

namespace {

class ExtraSkillPageView : public BuildFixture {
 protected:
  void open() {
    startProgram();
    go("app://build/searcher");
    go("app://build/searchextra");
    page = shown<PageBuildSearchExtra>();
    ASSERT_NE(page, nullptr);
  }
  QString headerText(const char* name) {
    settle();
    auto* text = page->header()->findChild<AutoSizeText*>(name);
    return text ? text->text() : QString();
  }
  QWidget* tile(std::int64_t code) {
    settle();
    return page->findChild<QWidget*>(QStringLiteral("extraTile%1").arg(code));
  }

  PageBuildSearchExtra* page = nullptr;
};

// Two equipment skills with at least three levels, from the default set.
std::pair<std::int64_t, std::int64_t> twoSkills() {
  std::vector<std::int64_t> ids;
  for (const std::int64_t id : game_rows::ids("skillcommondata")) {
    if (game_rows::skillGroup(id) == 0 && game_rows::skillLevels(id) >= 3) ids.push_back(id);
  }
  return {ids.at(0), ids.at(1)};
}

TEST_F(ExtraSkillPageView, HeaderTapsContinueAndUpdate) {
  open();
  const auto [a, b] = twoSkills();
  using extra_skill::codeOf;

  // Working: progress and time, no info line; the continue and update buttons are disabled.
  search->progress = 42;
  search->elapsed = 65000;
  search->set(BuildSimulatorState::Working, 2);
  EXPECT_EQ(headerText("extraComment"), "额外技能搜索中..已完成 42%, 搜索时间: 00:01:05 秒");
  EXPECT_EQ(headerText("extraInfo"), "");
  EXPECT_FALSE(
      page->bottomBar()->findChild<MainStylePushButton*>("continueSearch")->button()->buttonEnabled());

  // Ended in phase 5 with the found entries.
  CacheSimulator::instance().allExtraSkills() = {-199, codeOf(a, 1), codeOf(b, 2)};
  search->set(BuildSimulatorState::Ended, 5);
  EXPECT_EQ(headerText("extraComment"), "搜索结束。搜索时间: 00:01:05 秒");
  EXPECT_TRUE(headerText("extraInfo").startsWith("已搜索出全部配装组合(少于100条)"));
  EXPECT_EQ(page->shownEntries(), (std::vector<std::int64_t>{-199, codeOf(a, 1), codeOf(b, 2)}));

  // A tap selects; another tap selects another and redraws the first.
  tap(tile(codeOf(a, 1)));
  tap(tile(codeOf(b, 2)));
  EXPECT_EQ(ExtraSkillWidgets::state().selection, codeOf(b, 2));

  // Continue takes the selection in and runs the extra search again with it in the conditions.
  tap(page->bottomBar()->findChild<QWidget*>("continueSearch"));
  settle();
  ASSERT_EQ(search->extraSearches.size(), 1u);
  EXPECT_EQ(ExtraSkillWidgets::state().activated, std::vector<std::int64_t>{codeOf(b, 2)});
  EXPECT_EQ(ExtraSkillWidgets::state().selection, 0);
  const auto& wanted = search->extraSearches[0].conditions.skillConditions;
  ASSERT_FALSE(wanted.empty());
  EXPECT_EQ(wanted.back()->skillId, b);
  EXPECT_EQ(wanted.back()->level, 2);
  // The saved conditions are untouched until Update conditions.
  for (const auto& c : BuildOption::preset().skill) EXPECT_NE(c->skillId, b);

  // A tap on an activated tile unchecks it (and keeps the selection empty); Update conditions
  // writes it all the same, with a spare weapon slot entry, and goes back to the search page.
  search->set(BuildSimulatorState::Ended, 4);
  EXPECT_EQ(headerText("extraInfo"), "配装条件较宽松，可多选择一个额外技能，再次搜索以缩小范围。");
  tap(tile(codeOf(b, 2)));
  EXPECT_TRUE(ExtraSkillWidgets::state().isCanceled(codeOf(b, 2)));
  EXPECT_EQ(ExtraSkillWidgets::state().selection, 0);
  ExtraSkillWidgets::state().activated.push_back(-498);
  tap(page->bottomBar()->findChild<QWidget*>("updateConditions"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == "app://build/searcher"; }));
  const SimulatorPreset stored = storedPreset();
  EXPECT_EQ(stored.emptyslot.at(4), 2);
  bool written = false;
  for (const auto& c : stored.skill) written = written || (c->skillId == b && c->level == 2);
  EXPECT_TRUE(written);
}

TEST_F(ExtraSkillPageView, TheHideOptionIsStoredAndFiltersTheGrid) {
  open();
  // A skill that a spare size-1 slot gives: its level-1 entry goes while the option is on.
  std::int64_t small = 0;
  const extra_skill::SkillFacts facts = ExtraSkillWidgets::skillFacts();
  for (const std::int64_t id : game_rows::ids("skillcommondata")) {
    if (facts.category(id) == 0 && facts.bestDecorLevel(id, 1) >= 1) {
      small = id;
      break;
    }
  }
  ASSERT_NE(small, 0);
  CacheSimulator::instance().allExtraSkills() = {-101, extra_skill::codeOf(small, 1)};
  search->set(BuildSimulatorState::Ended, 4);
  settle();
  EXPECT_EQ(page->shownEntries().size(), 2u);
  page->setHideSlotSkills(true);
  settle();
  EXPECT_EQ(page->shownEntries(), std::vector<std::int64_t>{-101});
  EXPECT_TRUE(AppPersist::readBool("extra_skills_option_hide_slot_skills"));
}

TEST_F(ExtraSkillPageView, EveryTileShowsItsNameWholeAtEveryWidth) {
  // English names and the free-slot tiles are the longest: a name longer than its tile wraps to a
  // second line instead of ending in "…", and the tiles of a line stay as high as each other.
  language = "en";
  open();
  std::vector<std::int64_t> found;
  for (int kind = 1; kind <= 8; ++kind) found.push_back(-(kind * 100 + 3));
  for (const std::int64_t id : game_rows::ids("skillcommondata")) found.push_back(extra_skill::codeOf(id, 1));
  CacheSimulator::instance().allExtraSkills() = found;
  search->set(BuildSimulatorState::Ended, 5);
  for (const int width : {1280, 700, 1920}) {
    SCOPED_TRACE(width);
    window->resize(width, 800);
    settle();
    int names = 0;
    std::map<int, std::set<int>> heightsByLine;
    for (auto* name : page->grid()->findChildren<OutlinedText*>("name")) {
      if (!name->isVisible()) continue;
      ++names;
      // Wrapped lines come back joined by line breaks: read as one line, nothing is cut.
      EXPECT_EQ(name->shownText().replace('\n', ' ').simplified().toStdString(), name->text().toStdString());
      QWidget* tile = name->parentWidget();
      while (tile && !tile->objectName().startsWith("extraTile")) tile = tile->parentWidget();
      ASSERT_NE(tile, nullptr);
      heightsByLine[tile->mapTo(page->grid(), QPoint(0, 0)).y()].insert(tile->height());
    }
    EXPECT_GT(names, 8);
    for (const auto& [top, heights] : heightsByLine) EXPECT_EQ(heights.size(), 1u) << "the line at " << top;
  }
}

}  // namespace
