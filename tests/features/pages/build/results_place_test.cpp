// The results page keeps the player's place through a resize: scrolled down a long list of found
// builds, the result at the top of the view is still at the top once the window is narrower or
// wider and the cards went into other columns.
#include "build_fixture.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "features/pages/build/results/page_build_results.h"
#include "ui/kit/dynamic_grid.h"

namespace {

class ResultsPlace : public BuildFixture {
 protected:
  // Results as a search finds them, all passing the filter.
  static void arrive(int count) {
    GearBuildSummaryList batch;
    for (int i = 0; i < count; ++i) {
      auto s = std::make_shared<GearBuildSummary>(GearBuild{});
      s->summary();
      s->defence = i;
      batch.push_back(s);
    }
    CacheSimulator& sim = CacheSimulator::instance();
    sim.searchResults().insert(sim.searchResults().end(), batch.begin(), batch.end());
    sim.applySkillFilterOnResults(batch);
    sim.simUpdate().rebuild();
  }
  // The result whose card is at the top edge of the list's view (the leftmost of its line).
  static int topResult(const DynamicGrid* grid, int count) {
    int best = -1;
    for (int i = 0; i < count; ++i) {
      const QWidget* card = grid->cellView(i);
      if (!card || !card->isVisible() || card->y() > 0 || card->geometry().bottom() < 0) continue;
      if (best < 0 || card->x() < grid->cellView(best)->x()) best = i;
    }
    return best;
  }
  void resizeTo(int width) {
    window->resize(width, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->width() == width; }));
    settle(10);
  }
};

TEST_F(ResultsPlace, TheResultAtTheTopStaysThereThroughAResize) {
  startProgram({1280, 800});
  search->set(BuildSimulatorState::Ended, -1);
  constexpr int kCount = 200;
  arrive(kCount);
  go("app://build/searchresults");
  auto* page = shown<PageBuildResults>();
  ASSERT_NE(page, nullptr);
  DynamicGrid* grid = page->grid();
  for (const int width : {1000, 1920, 700}) {
    SCOPED_TRACE(width);
    QScrollBar* bar = grid->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    settle();
    const int top = topResult(grid, kCount);
    ASSERT_GE(top, 0);
    const int columns = grid->columns();
    resizeTo(width);
    ASSERT_NE(grid->columns(), columns);
    const QWidget* card = grid->cellView(top);
    ASSERT_NE(card, nullptr) << "the result is no longer in view";
    EXPECT_LE(card->y(), 0);
    EXPECT_GT(card->geometry().bottom(), 0);
  }
}

}  // namespace
