// The decoration limits in the running program: the count against the cap, the grips in every
// mode while no filter is set, one save of the final list after several changes, and the sign-in
// prompt of the new button.
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/pages/me/collection_texts.h"
#include "me_fixture.h"
#include "ui/kit/outlined_text.h"

namespace {

class DecorLimitsPage : public MeFixture {};

TEST_F(DecorLimitsPage, ACountAtItsCapIsOrange) {
  signIn();
  const std::vector<std::int64_t> ids = decorationIds(2);
  ASSERT_EQ(ids.size(), 2u);
  const std::int64_t cap = collection_texts::decorationCap(ids[0]);
  ASSERT_GT(cap, 0);
  // The cap: the highest ordinary level among the decoration's skills.
  const DataTDRow& row = Cache::getTableRowByID("accessorydata", ids[0]);
  std::int64_t expected = 0;
  // Reads the two skill slots of the row; an id of zero or below is skipped, so a decoration with
  // no skills expects a cap of 0.
  for (int i = 0; i < 2; ++i) {
    const std::int64_t skill = DecorRow::skillId(row, i);
    if (skill > 0)
      expected = std::max(expected, SkillRow::levelCapMin(Cache::getTableRowByID("skillcommondata", skill)));
  }
  EXPECT_EQ(cap, expected);
  const std::int64_t unknown = 987654321;
  // Rows follow this order: ids[0] at its cap, ids[1] holding 0, and an id with no table row.
  // rebuild() tells the page that the list changed.
  ud().decors = {{ids[0], cap}, {ids[1], 0}, {unknown, 0}};
  ud().decorsChanged.rebuild();
  auto* page = openTab<PageMeDecorations>(2);
  ASSERT_NE(page, nullptr);
  const std::vector<OutlinedText*> counts = inRows<OutlinedText>(page, "decorationCount");
  ASSERT_EQ(counts.size(), 3u);
  const QColor orange = QColor::fromRgba(0xFFF79741);
  EXPECT_EQ(counts[0]->text(), QString("%1 / %1").arg(cap));
  EXPECT_EQ(counts[0]->fillColor(), orange);
  EXPECT_NE(counts[1]->fillColor(), orange);
  // No skills the tables know: cap 0, so 0 owned is at the cap.
  EXPECT_EQ(counts[2]->text(), "0 / 0");
  EXPECT_EQ(counts[2]->fillColor(), orange);
}

TEST_F(DecorLimitsPage, GripsShowInEveryModeWhileNoFilterIsSet) {
  signIn();
  const std::vector<std::int64_t> ids = decorationIds(3);
  ud().decors = {{ids[0], 1}, {ids[1], 1}, {ids[2], 1}};
  ud().decorsChanged.rebuild();
  auto* page = openTab<PageMeDecorations>(2);
  ASSERT_NE(page, nullptr);
  // Refreshes before counting, since a change of mode rebuilds the rows through queued events.
  const auto grips = [&] {
    refreshed(page);
    return inRows<QWidget>(page, "dragHandle").size();
  };
  EXPECT_EQ(grips(), 3u);
  page->tapSelect();
  EXPECT_EQ(grips(), 3u);
  // Select mode keeps the grips and gives each row a check box as well.
  EXPECT_EQ(inRows<QWidget>(page, "rowCheck").size(), 3u);
  page->tapCancel();
  page->tapSearch();
  EXPECT_EQ(grips(), 3u);
  page->setSearchText(QString::fromStdString(collection_texts::decorationName(ids[1])));
  // A search text that matches one name leaves no grips at all.
  EXPECT_EQ(grips(), 0u);
  page->tapCancel();
  // Cancel does not clear the search text, so the grips stay hidden.
  EXPECT_EQ(grips(), 0u);
}

TEST_F(DecorLimitsPage, DeletionsAndADropWithinTheDebounceGiveOneSave) {
  signIn();
  const std::vector<std::int64_t> ids = decorationIds(4);
  ud().decors = {{ids[0], 1}, {ids[1], 2}, {ids[2], 3}, {ids[3], 4}};
  ud().decorsChanged.rebuild();
  auto* page = openTab<PageMeDecorations>(2);
  ASSERT_NE(page, nullptr);
  page->tapSelect();
  // Picks ids[2] and ids[0], so ids[1] and ids[3] remain in their original order.
  page->tapItem(ids[2]);
  page->tapItem(ids[0]);
  page->tapDelete();
  settle();
  confirm();
  refreshed(page);
  ASSERT_EQ(page->shownIds(), (std::vector<std::int64_t>{ids[1], ids[3]}));
  EXPECT_TRUE(page->selection().empty());
  // Both the deletion and the drop restart the debounce. The deletion is at t=0 and the drop at
  // t=3000, so the one save comes at t=8000: 4999 ms after the drop nothing is sent, and 1 ms more
  // sends it.
  advance(3000);
  // Moves row 1 (ids[3]) in front of row 0 (ids[1]).
  ASSERT_TRUE(page->list()->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
  refreshed(page);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{ids[3], ids[1]}));
  advance(4999);
  settle();
  EXPECT_TRUE(sent("/user/decors/save").empty());
  advance(1);
  ASSERT_TRUE(received("/user/decors/save", 1));
  // Waits until no save is in flight, so the count of sent bodies is final and a second save would
  // show up.
  ASSERT_TRUE(QTest::qWaitFor([] { return userdata::decorDelayRequest().inFlight() == 0; }));
  const std::vector<Json> saves = sent("/user/decors/save");
  ASSERT_EQ(saves.size(), 1u);
  // The save holds the whole final list in its shown order, with the counts unchanged and the
  // deleted ids left out.
  EXPECT_EQ(saves[0]["decors"]["decors"],
            Json::array({{{"id", ids[3]}, {"num", 4}}, {{"id", ids[1]}, {"num", 2}}}));
}

// No signIn here, so the page opens signed out.
TEST_F(DecorLimitsPage, SignedOutNewAsksToSignIn) {
  auto* page = openTab<PageMeDecorations>(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->content(), page->notLoginView());
  tap(page->bottomBar()->findChild<QWidget*>("newButton"));
  settle();
  EXPECT_EQ(account->prompts, 1);
  PageNavigator* sub = root()->registry()->getNavigator("sub");
  // Passes when there is no sub stack, no page on it, or a page whose address lacks "choose",
  // meaning the new button opened no chooser.
  EXPECT_TRUE(!sub || !sub->currentPage() || sub->currentPage()->url.find("choose") == std::string::npos);
  // The prompt itself asks too.
  tap(page->notLoginView());
  settle();
  EXPECT_EQ(account->prompts, 2);
}

}  // namespace
