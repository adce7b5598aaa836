// The facility pages in the running shell over the default data set: the highlight and its
// scroll, group toggles, collapse states shared between pages, the back button, and the scaled
// offers of a narrow drawer.
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "domain/gamedata/cell_read.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/min_width_fit.h"
#include "features/wiki/pages/facility/page_end_drawer_facility.h"
#include "ui/kit/decorated_box.h"
#include "wiki_shell_fixture.h"

namespace {

class FacilityPages : public WikiShellFixture {
 protected:
  PageEndDrawerFacility* page() const { return qobject_cast<PageEndDrawerFacility*>(shownIn("enddrawer")); }
  QScrollBar* bar() const { return page()->scrollArea()->verticalScrollBar(); }
  // The tags whose rows are drawn on the selection colour.
  std::vector<std::string> coloured() const {
    std::vector<std::string> tags;
    for (auto* box : page()->list()->findChildren<DecoratedBox*>()) {
      if (box->decoration().fill == SharedColor::selectColor) tags.push_back(box->objectName().toStdString());
    }
    return tags;
  }
  // The centre of the tagged row in the scroll area's viewport.
  int rowCentre(std::int64_t tag) const {
    QWidget* row = page()->list()->viewAt(tag);
    return row->mapTo(page()->scrollArea()->viewport(), row->rect().center()).y();
  }
  static std::int64_t idOf(const DataTDRow* row) { return rowIntId(*row); }
};

TEST_F(FacilityPages, EveryPageOpensWithoutIdOnTheCaptionWithNothingColoured) {
  startProgram();
  for (const char* path : {"shop_items", "support_ship", "exchange_items", "collect_items", "grill_items",
                           "moriver_items", "pugee_items"}) {
    SCOPED_TRACE(path);
    go(std::string("app://enddrawer/") + path);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->highlight(), std::nullopt);
    EXPECT_TRUE(coloured().empty());
    EXPECT_EQ(bar()->value(), 0);
    EXPECT_GT(bar()->maximum(), 0);  // the default set fills more than a window
  }
}

TEST_F(FacilityPages, AnIdColoursItsRowCentresItOnceAndAToggleKeepsThePlace) {
  startProgram();
  const TableRows& rows = Cache::getTableRows("supportshipdata");
  // A row of the second run (category 2), with category 3's run and a run of 1 below it.
  const std::int64_t target = idOf(rows[rows.size() / 4 + 1]);
  ASSERT_EQ(cellInt(*rows[rows.size() / 4 + 1], "_Category"), 2);
  go("app://enddrawer/support_ship?id=" + std::to_string(target));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->highlight().has_value(); }));
  EXPECT_EQ(coloured(), std::vector<std::string>{std::to_string(target)});
  ASSERT_GT(bar()->value(), 0);
  EXPECT_NEAR(rowCentre(target), page()->scrollArea()->viewport()->height() / 2, 2);

  // Collapsing the group below rebuilds the body: the colour goes, the place stays.
  const int place = bar()->value();
  persist::setBool("build_group_with_exchange_items_3", true);
  page()->flow().rebuild();
  settle();
  EXPECT_TRUE(coloured().empty());
  EXPECT_EQ(bar()->value(), place);
  EXPECT_NEAR(rowCentre(target), page()->scrollArea()->viewport()->height() / 2, 2);
  persist::remove("build_group_with_exchange_items_3");
}

TEST_F(FacilityPages, HighlightIdZeroIsARowAndAnUnknownIdLeavesTheTop) {
  startProgram();
  go("app://enddrawer/moriver_items?id=105");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->highlight().has_value(); }));
  EXPECT_EQ(coloured(), std::vector<std::string>{"105"});
  go("app://enddrawer/grill_items?id=999999");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->highlight().has_value(); }));
  EXPECT_TRUE(coloured().empty());
  EXPECT_EQ(bar()->value(), 0);
}

TEST_F(FacilityPages, ACollapsedCategoryCollapsesTheSameTraderAndHidesLinksIntoIt) {
  startProgram();
  std::int64_t traderOneRow = -1;
  for (const DataTDRow* row : Cache::getTableRows("barterdata")) {
    if (cellInt(*row, "_NpcId") == 1) traderOneRow = idOf(row);
  }
  ASSERT_NE(traderOneRow, -1);
  go("app://enddrawer/exchange_items?id=" + std::to_string(traderOneRow));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->highlight().has_value(); }));
  EXPECT_EQ(coloured(), std::vector<std::string>{std::to_string(traderOneRow)});

  // Collapse support-ship category 1 on its page: the exchange page's trader 1 is collapsed too.
  go("app://enddrawer/support_ship");
  persist::setBool("build_group_with_exchange_items_1", true);
  page()->flow().rebuild();
  settle();
  go("app://enddrawer/exchange_items?id=" + std::to_string(traderOneRow));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->highlight().has_value(); }));
  EXPECT_EQ(page()->list()->viewAt(traderOneRow), nullptr);
  EXPECT_TRUE(coloured().empty());
  EXPECT_EQ(bar()->value(), 0);
  persist::remove("build_group_with_exchange_items_1");
}

TEST_F(FacilityPages, TheBackButtonFollowsTheSettingAndBackReturnsToTheItemPage) {
  startProgram();
  for (const auto& [setting, atStart] : {std::pair{0, true}, std::pair{1, false}}) {
    SCOPED_TRACE(setting);
    AppPersist::write("user_setting_back_position", std::int64_t{setting});
    go("app://enddrawer/pugee_items");
    const QRect footer = page()->footer()->geometry();
    if (atStart) {
      EXPECT_EQ(footer.left(), 0);
    } else {
      EXPECT_EQ(footer.right(), page()->width() - 1);
    }
    back();  // Escape: the only page closes the drawer
    ASSERT_TRUE(drawerClosed());
  }
  go(detailUrl("itemdata", firstId("itemdata")));
  go("app://enddrawer/grill_items");
  back();
  ASSERT_TRUE(drawerOpen());
  EXPECT_NE(shownDetail(), nullptr);
}

TEST_F(FacilityPages, AnOfferInANarrowDrawerIsScaledNotWrapped) {
  startProgram({420, 800});  // a drawer of 378
  go("app://enddrawer/exchange_items");
  auto* offer = page()->list()->findChild<MinWidthFit*>();
  ASSERT_NE(offer, nullptr);
  EXPECT_LT(offer->width(), 400);
  EXPECT_EQ(offer->child()->width(), 400);
  EXPECT_LT(offer->scaleAt(offer->width()), 1.0);
  EXPECT_LE(offer->mapTo(page(), QPoint(offer->width(), 0)).x(), page()->width());
}

}  // namespace
