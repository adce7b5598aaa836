// The back key on the program's own routes: Escape acts on the view shown on top, even when a
// page it covers builds its back button again meanwhile (opening a sub page refreshes the tabs
// under it; a setting refreshes every view).
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/program_routes_fixture.h"
#include "features/pages/me/page_me_root.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/shell/global_state.h"
#include "ui/shell/main_scaffold.h"

namespace {

class BackKeyRoutes : public ProgramRoutesFixture {
 protected:
  // Every view refreshes, as a changed setting has them do.
  void refreshAll() {
    GlobalState::instance().refreshAll.rebuild();
    settle(3);
  }
};

TEST_F(BackKeyRoutes, EscapeInTheSkillChooserClosesItThoughTheSearchPageUnderItRebuiltItsBar) {
  Nav::navigate(std::string("app://build/searcher"));
  auto* searcher = shownIn<PageBuildSearcher>("build");
  ASSERT_NE(searcher, nullptr);
  QWidget* card = searcher->cardView(0)->findChild<QWidget*>("optionBody");
  ASSERT_NE(card, nullptr);
  // Opening the chooser refreshes the tabs under it: the search page builds its bottom bar, Back
  // button and all, anew while the chooser is shown over it.
  press(card);
  ASSERT_NE(subPageShown("choose/simulator/skillcommondata"), nullptr);

  escape();
  ASSERT_TRUE(subLayerEmpty());
  EXPECT_EQ(shownIn("build"), searcher);
  // The next Escape is the search page's own: back to the build tab's first page.
  escape();
  QWidget* now = shownIn("build");
  EXPECT_NE(now, nullptr);
  EXPECT_NE(now, searcher);
}

TEST_F(BackKeyRoutes, EscapeInATalismanEditorOverTheMeTabClosesTheEditorAfterARefresh) {
  signIn();
  Nav::navigate(std::string("app://me/"));
  QWidget* me = shownIn("me");
  ASSERT_NE(qobject_cast<PageMeRoot*>(me), nullptr);
  Nav::navigate(std::string("app://sub/edit/talisman"));
  ASSERT_NE(subPageShown("edit/talisman"), nullptr);
  refreshAll();

  escape();
  ASSERT_TRUE(subLayerEmpty());
  EXPECT_EQ(shownIn("me"), me);
}

TEST_F(BackKeyRoutes, EscapeInADetailPageOverTheWikiListClosesTheDetailAfterARefresh) {
  Nav::navigate(std::string("app://wiki/list/itemdata"));
  auto* list = qobject_cast<PageWikiList*>(shownIn("wiki"));
  ASSERT_NE(list, nullptr);
  auto* grid = list->findChild<DynamicGrid*>(QStringLiteral("listGrid"));
  ASSERT_NE(grid, nullptr);
  // The first card shown (a FlowWidget, which has no meta-object of its own).
  FlowWidget* card = nullptr;
  for (QWidget* w : grid->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* flow = dynamic_cast<FlowWidget*>(w);
    if (!card && flow && flow->isVisible() && flow->child()) card = flow;
  }
  ASSERT_NE(card, nullptr);
  press(card->child());
  MainScaffold* scaffold = AppOp::drawerContext();
  ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold->isEndDrawerOpen(); }));
  ASSERT_NE(shownIn("enddrawer"), nullptr);
  refreshAll();

  escape();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !scaffold->isEndDrawerOpen(); }));
  EXPECT_EQ(shownIn("wiki"), list);
}

}  // namespace
