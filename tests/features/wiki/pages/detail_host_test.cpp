// The end drawer and the detail page host in the running shell, over the default data set: the
// drawer's stack and its back actions, re-preparation of the shared delegate, the title and its
// copy, the previous/next buttons, the footer's side, pulling down, and every table's page.
#include <QtGui/QClipboard>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "ui/kit/auto_size_text.h"

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_set_inputs.h"
#include "features/wiki/pages/detail/generic_detail_delegate.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "support/pointer_input.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/shell/init.h"
#include "ui/shell/toast_layer.h"
#include "ui/shell/unknown_address_page.h"
#include "wiki_shell_fixture.h"

namespace {

class DetailHost : public WikiShellFixture {
 protected:
  // The enabled state of the previous and next buttons of the shown page.
  std::pair<bool, bool> moverButtons() {
    PageWikiDetail* page = shownDetail();
    auto* up = page->header()->findChild<MainStylePushButton*>("previousEntry");
    auto* down = page->header()->findChild<MainStylePushButton*>("nextEntry");
    // Both buttons are looked up by object name in the header of whichever detail page is on top,
    // and the pair is read as (previous, next), so the tests below compare it with
    // std::make_pair(previousEnabled, nextEnabled).
    return {up->button()->buttonEnabled(), down->button()->buttonEnabled()};
  }
  // Drags the shown page's body down by `distance` and lets go, as a mouse would.
  void pull(int distance) {
    // The drag goes to the viewport of the pull-to-refresh scroll area because that widget
    // receives the mouse events. settle() then lets the resulting pop or close finish before the
    // caller reads the drawer stack.
    dragDownAndRelease(shownDetail()->pullToRefresh()->scrollArea()->viewport(), distance);
    settle();
  }
  // The second data language is a global setting that TitlesFollowTheDataLanguages overwrites, so
  // it is written back after every test whether or not that test changed it.
  void TearDown() override {
    ConfigManager::inputs.secondDataLang = savedSecond;
    WikiShellFixture::TearDown();
  }
  // The default member initializer runs when gtest constructs the fixture, before the test body.
  // It therefore captures the setting as it was before any test changes it.
  std::string savedSecond = ConfigManager::inputs.secondDataLang;
};

TEST_F(DetailHost, ALinkOpensTheDrawerOnItsPageAndBackClosesIt) {
  startProgram();
  const std::string monster = detailUrl("monsters", firstId("monsters"));
  go(monster);
  ASSERT_TRUE(drawerOpen());
  // One link gives a stack of two pages with the detail page at index 1, on top.
  EXPECT_EQ(drawerStack()->pageCount(), 2u);
  EXPECT_EQ(drawerStack()->index(), 1);
  ASSERT_NE(shownDetail(), nullptr);
  EXPECT_EQ(shownDetail()->url(), monster);
  // Back from the only detail page closes the whole drawer rather than dropping to index 0.
  back();
  EXPECT_TRUE(drawerClosed());
}

TEST_F(DetailHost, ASecondLinkStacksAndEachBackUndoesOneStep) {
  startProgram();
  go(detailUrl("monsters", firstId("monsters")));
  const std::string item = detailUrl("itemdata", firstId("itemdata"));
  go(item);
  // The second link pushes instead of replacing: the index goes from 1 to 2, and each back below
  // pops exactly one page.
  EXPECT_EQ(drawerStack()->index(), 2);
  back();
  ASSERT_TRUE(drawerOpen());
  EXPECT_EQ(drawerStack()->index(), 1);
  EXPECT_EQ(shownDetail()->delegate().type, "monsters");
  back();
  EXPECT_TRUE(drawerClosed());
}

TEST_F(DetailHost, TheLowerOfTwoPagesOfATableShowsItsOwnEntryAfterBack) {
  startProgram();
  const TableRows& rows = Cache::getTableRows("monsters");
  ASSERT_GE(rows.size(), 2u);
  // Row ids are variants; std::get takes the int64 alternative and would throw
  // std::bad_variant_access for a row holding another kind.
  const auto idOf = [](const DataTDRow* row) { return std::get<std::int64_t>(row->id()); };
  go(detailUrl("monsters", idOf(rows[0])));
  // This title is captured while the lower page is on top. After back it is compared both through
  // shownTitle and through the header's visible text, so the lower page must restore its own entry
  // and its header too.
  const QString lowerTitle = shownDetail()->shownTitle();
  go(detailUrl("monsters", idOf(rows[1])));
  EXPECT_NE(shownDetail()->shownTitle(), lowerTitle);
  EXPECT_EQ(shownDetail()->delegate().id, idOf(rows[1]));
  back();
  PageWikiDetail* lower = shownDetail();
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->delegate().id, idOf(rows[0]));
  EXPECT_EQ(lower->shownTitle(), lowerTitle);
  EXPECT_EQ(lower->header()->findChild<AutoSizeText*>("detailTitle")->text(), lowerTitle);
}

TEST_F(DetailHost, TheTitleMoverLinksTheNeighboursInListOrder) {
  startProgram();
  // The id order the item list shows. In that order the first entry enables only next, a middle
  // one both buttons, and the last only previous.
  const std::vector<std::int64_t> order = listOrder("itemdata", "itemdata");
  ASSERT_GE(order.size(), 3u);
  go(detailUrl("itemdata", order.front()));
  EXPECT_EQ(moverButtons(), std::make_pair(false, true));
  go(detailUrl("itemdata", order[1]));
  EXPECT_EQ(moverButtons(), std::make_pair(true, true));
  const DetailDelegate::Neighbours around = shownDetail()->delegate().neighbours();
  EXPECT_EQ(around.previous, order[0]);
  EXPECT_EQ(around.next, order[2]);
  go(detailUrl("itemdata", order.back()));
  EXPECT_EQ(moverButtons(), std::make_pair(true, false));

  // The down button opens the next entry on top.
  go(detailUrl("itemdata", order.front()));
  // The depth is recorded first so the wait below checks that the tap pushed exactly one page
  // rather than replacing the shown one.
  const int depth = drawerStack()->index();
  tap(shownDetail()->header()->findChild<MainStylePushButton*>("nextEntry")->button());
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawerStack()->index() == depth + 1; }));
  settle();
  EXPECT_EQ(shownDetail()->delegate().id, order[1]);

  // An id the order lacks: no previous entry, the first entry next.
  DetailDelegate& delegate = shownDetail()->delegate();
  // parseTypeID re-points the shown page's delegate at an id the order lacks. neighbours() then
  // gives no previous entry and falls back to the front of the list for next.
  delegate.parseTypeID("itemdata", -12345);
  EXPECT_FALSE(delegate.neighbours().previous.has_value());
  EXPECT_EQ(delegate.neighbours().next, order.front());
}

TEST_F(DetailHost, AWeaponsNeighboursAreOfItsType) {
  startProgram();
  // Only the bows are listed, so the neighbours must come from this per-type order and not from
  // the whole weapons table.
  const std::vector<std::int64_t> bows = listOrder("weapons", "bow");
  ASSERT_GE(bows.size(), 2u);
  // The first bow of the list: the weapon before it in any wider order would be of another type.
  go(detailUrl("weapons", bows.front()));
  const DetailDelegate::Neighbours around = shownDetail()->delegate().neighbours();
  EXPECT_FALSE(around.previous.has_value());
  ASSERT_TRUE(around.next.has_value());
  // The comparison ignores the lowest 20 bits of the ids. For example, 0x300001 and 0x300002 both
  // shift down to 3, so the test treats them as the same kind.
  EXPECT_EQ(*around.next >> 20, bows.front() >> 20);
  EXPECT_EQ(*around.next, bows[1]);
  // The last one has no next.
  go(detailUrl("weapons", bows.back()));
  EXPECT_FALSE(shownDetail()->delegate().neighbours().next.has_value());
}

TEST_F(DetailHost, TitlesFollowTheDataLanguages) {
  startProgram();
  const DataTDRow& monster = Cache::getTableRowByID("monsters", firstId("monsters"));
  go(detailUrl("monsters", firstId("monsters")));
  DetailDelegate& delegate = shownDetail()->delegate();
  const std::string name = Local::getMonsterName(firstId("monsters"));
  // With both languages the same, the title is the name alone.
  ConfigManager::inputs.secondDataLang = ConfigManager::inputs.dataLang;
  EXPECT_EQ(delegate.getTitleText(monster, &Local::getMonsterName).toStdString(), name);
  // A second language that differs from the first (chs when the first is en, otherwise en) makes
  // the title append the name that getMonsterName returns with true, in square brackets after a
  // space.
  ConfigManager::inputs.secondDataLang = ConfigManager::inputs.dataLang == "en" ? "chs" : "en";
  EXPECT_EQ(delegate.getTitleText(monster, &Local::getMonsterName).toStdString(),
            name + " [" + Local::getMonsterName(firstId("monsters"), true) + "]");
  // Quests show their name alone, whatever the languages.
  go(detailUrl("quests", firstId("quests")));
  EXPECT_EQ(shownDetail()->shownTitle().toStdString(), Local::getQuestName(firstId("quests")));
}

TEST_F(DetailHost, DeveloperModeShowsAndCopiesTheId) {
  startProgram();
  const std::int64_t id = firstId("monsters");
  go(detailUrl("monsters", id));
  const QString name = shownDetail()->shownTitle();
  // Outside debug mode, copying takes the shown title as is.
  shownDetail()->copyTitle();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), name);
  // Debug mode is global, so the page only shows the id after an explicit rebuild. The id is
  // appended in brackets with no space, for example "Name[42]" for id 42.
  Init::setDebugMode(true);
  shownDetail()->rebuild();
  EXPECT_EQ(shownDetail()->shownTitle(), name + QStringLiteral("[%1]").arg(id));
  // In debug mode a tap on the title area copies the bare id, not the title.
  tap(shownDetail()->header()->findChild<QWidget*>("titleTap"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::number(id));
  const std::vector<ToastBanner*> toasts = ToastLayer::banners(window);
  ASSERT_FALSE(toasts.empty());
  // The expected toast text is built through the same localisation call with the id as its
  // argument. The next check confirms that the id actually appears in it.
  const std::string said =
      Local::tr("loc_qyrn_copied",
                Local::TrOptions{.args = FormatArgs{std::to_string(id)}, .def = "已复制【%s】到剪贴板!"});
  EXPECT_NE(said.find(std::to_string(id)), std::string::npos);
  EXPECT_EQ(toasts.back()->findChild<QLabel*>("toastText")->text().toStdString(), said);
  // The banner colour is compared as a packed 32-bit ARGB value from QColor::rgba.
  EXPECT_EQ(toasts.back()->color().rgba(), 0xFF448AFFu);
  // Debug mode is switched back off so later tests build pages without the id.
  Init::setDebugMode(false);
}

TEST_F(DetailHost, TheBackButtonSideFollowsTheSetting) {
  startProgram();
  go(detailUrl("monsters", firstId("monsters")));
  // Setting 0 puts the footer against the start edge; settings 1 and 2 both put it against the end
  // edge.
  for (const auto& [setting, atStart] : {std::pair{0, true}, std::pair{2, false}, std::pair{1, false}}) {
    // The setting is only read when the page builds, so each value is written before the rebuild.
    AppPersist::write("user_setting_back_position", std::int64_t{setting});
    PageWikiDetail* page = shownDetail();
    page->rebuild();
    settle();
    const QRect footer = page->footer()->geometry();
    if (atStart) {
      EXPECT_EQ(footer.left(), 0) << setting;
    } else {
      // QRect::right() is left + width - 1, so a footer flush with the end edge has right() equal
      // to width() - 1; the same holds for bottom().
      EXPECT_EQ(footer.right(), page->width() - 1) << setting;
    }
    EXPECT_EQ(footer.bottom(), page->height() - 1);
  }
}

TEST_F(DetailHost, PullingDownClosesTheFirstPageAndPopsAStackedOne) {
  startProgram();
  go(detailUrl("monsters", firstId("monsters")));
  go(detailUrl("itemdata", firstId("itemdata")));
  // At 60 the pull is released short of the trigger, so the stack stays at index 2. At 140 it
  // fires, and each firing pops one page until the drawer closes from index 1.
  pull(60);  // short of the trigger distance
  EXPECT_EQ(drawerStack()->index(), 2);
  pull(140);
  ASSERT_TRUE(drawerOpen());
  EXPECT_EQ(drawerStack()->index(), 1);
  EXPECT_EQ(shownDetail()->delegate().type, "monsters");
  pull(140);
  EXPECT_TRUE(drawerClosed());
}

TEST_F(DetailHost, AFlowRebuildsOnlyThePageOnTop) {
  startProgram();
  const TableRows& rows = Cache::getTableRows("monsters");
  const auto idOf = [](const DataTDRow* row) { return std::get<std::int64_t>(row->id()); };
  go(detailUrl("monsters", idOf(rows[0])));
  PageWikiDetail* lower = shownDetail();
  const int lowerBuilds = lower->buildCount();
  go(detailUrl("monsters", idOf(rows[1])));
  PageWikiDetail* top = shownDetail();
  const int topBuilds = top->buildCount();
  // Only the top page's delegate flow is rebuilt. The lower page's unchanged count shows that a
  // flow rebuild does not spread to other pages of the same table.
  top->delegate().flow.rebuild();
  settle();
  EXPECT_EQ(top->buildCount(), topBuilds + 1);
  EXPECT_EQ(lower->buildCount(), lowerBuilds);
}

TEST_F(DetailHost, EveryDetailTableOpensItsFirstRow) {
  startProgram();
  // Runs through every table registered as having a detail delegate. SCOPED_TRACE tags each
  // failure with the table, and an ASSERT inside the loop ends the whole test at the first table
  // that fails it.
  for (const Cache::ClassRegistration& registration : Cache::detailDelegateClasses()) {
    const std::string table(registration.key);
    SCOPED_TRACE(table);
    // The registered object must be a DetailDelegate; otherwise the cast yields null.
    ASSERT_NE(std::dynamic_pointer_cast<DetailDelegate>(Cache::getDetailDelegate(table)), nullptr);
    const std::int64_t id = firstId(table);
    go(detailUrl(table, id));
    PageWikiDetail* page = shownDetail();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->delegate().id, id);
    EXPECT_FALSE(page->shownTitle().isEmpty());
    // A melody page is a heading, the melody text and a separator, the map page the map: neither
    // has property rows.
    if (table != "hornskills" && table != "maps") {
      // Every other table's page must show at least one property row.
      EXPECT_NE(page->body()->findChild<QWidget*>("valueCell"), nullptr);
    }
  }
}

// Addresses without a page: the unknown-address page, which the back action closes.
class EndDrawerRouteView : public WikiShellFixture {};

TEST_F(EndDrawerRouteView, AddressesWithoutAPageSayNoPageAndBackCloses) {
  startProgram();
  // These are an unknown route, a bare detail address, and two table addresses with ids. For each
  // of them the end drawer shows the unknown-address page.
  for (const char* url :
       {"app://enddrawer/nowhere", "app://enddrawer/detail", "app://enddrawer/detail/customamulet?id=1",
        "app://enddrawer/detail/monsters?id=12345"}) {
    SCOPED_TRACE(url);
    go(url);
    EXPECT_NE(UnknownAddressPage::in(shownIn("enddrawer")), nullptr);
    back();
    EXPECT_TRUE(drawerClosed());
  }
  // A click on the scrim closes it too.
  go("app://enddrawer/nowhere");
  // The end panel sits at the drawer's right edge (x = 50 in a 500-wide window, as below), so the
  // point (5, 5) lands on the scrim.
  tapAt(scaffold()->endDrawer(), QPoint(5, 5));
  EXPECT_TRUE(drawerClosed());
}

TEST_F(EndDrawerRouteView, TheEndDrawerTakesNineTenthsOfTheWindowUpTo600) {
  // The end drawer takes 90% of the window capped at 600: a 1000-wide window gives min(900, 600) =
  // 600, and a 500-wide one gives 450.
  EXPECT_EQ(DrawerEntry::panelWidth(DrawerEntry::Side::End, 1000), 600);
  EXPECT_EQ(DrawerEntry::panelWidth(DrawerEntry::Side::End, 500), 450);
  // The start drawer (the main menu) keeps its own, narrower rule.
  EXPECT_EQ(DrawerEntry::panelWidth(DrawerEntry::Side::Start, 1000), 300);
  EXPECT_EQ(DrawerEntry::panelWidth(DrawerEntry::Side::Start, 300), 270);
  startProgram({500, 800});
  go(detailUrl("monsters", firstId("monsters")));
  // The panel slides in, so the test waits until it reaches its resting x of 500 - 450 = 50.
  ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold()->endDrawer()->panel()->x() == 50; }));
  EXPECT_EQ(scaffold()->endDrawer()->panel()->width(), 450);
}

// The scroll-to-index list inside a scroll area.
TEST_F(EndDrawerRouteView, AnIndexedRowScrollsToTheMiddle) {
  startProgram();
  auto* list = new IndexedScrollList();
  // The list has 100 rows of 30 px, keyed 0, 10, …, 990; scrollToIndex looks rows up by these
  // keys, not by position.
  for (int i = 0; i < 100; ++i) {
    auto* row = new QWidget();
    row->setFixedHeight(30);
    list->addRow(row, i * 10);
  }
  QScrollArea* area = IndexedScrollList::wrap(list);
  area->resize(300, 300);
  area->show();
  bool found = false;
  bool ran = false;
  // The scroll waits until the list has been laid out, then reports through the callback whether
  // the key was found.
  list->scrollToIndexWhenLaidOut(500, [&](bool f) {
    found = f;
    ran = true;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
  EXPECT_TRUE(found);
  const QWidget* row = list->viewAt(500);
  EXPECT_EQ(row->objectName(), "500");
  const int centre = row->mapTo(area->viewport(), row->rect().center()).y();
  // Tolerance is 16 px, a little over half a 30 px row.
  EXPECT_NEAR(centre, area->viewport()->height() / 2, 16);
  // 7 is not a key, so no row matches and nothing scrolls.
  EXPECT_FALSE(list->scrollToIndex(7));
  // The last row stops at the end of the list.
  EXPECT_TRUE(list->scrollToIndex(990));
  EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());
  // The scroll area was created without a parent, so the test deletes it.
  delete area;
}

}  // namespace
