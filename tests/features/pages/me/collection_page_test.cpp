// The collection page pattern in the running program, on the saved builds: drops and their sort
// ids up to the one debounced request, select-all, the kept filter, the confirmed deletion and the
// developer suffix.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <map>

#include "domain/gamedata/reorder.h"
#include "me_fixture.h"
#include "support/pointer_input.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"

namespace {

constexpr std::int64_t M = Reorder::maxint;

class CollectionPageView : public MeFixture {};

QColor iconColor(QWidget* button) {
  auto* icon = button ? button->findChild<StandardIconView*>() : nullptr;
  return icon ? icon->color() : QColor();
}

std::int64_t sortIdOf(UserData& data, std::int64_t id) {
  for (const auto& b : data.builds)
    if (b->id == id) return b->sortID;
  return -1;
}

TEST_F(CollectionPageView, DropsSetSortIdsAndOneRequestCarriesEveryPair) {
  signIn();
  putBuilds({{1, 100}, {2, 300}});
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  refreshed(page);
  ASSERT_EQ(page->shownIds(), (std::vector<std::int64_t>{1, 2}));

  // The first row dropped below the second, as the list's model receives the drop.
  ASSERT_TRUE(page->list()->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2));
  refreshed(page);
  EXPECT_EQ(sortIdOf(ud(), 1), 1073741974);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{2, 1}));

  // A drag by the grip: pressed on the last row's grip, released over the first row's top half.
  putBuilds({{1, 100}, {2, 200}, {3, 300}});
  refreshed(page);
  QWidget* grip = page->list()->rowWidget(2)->findChild<QWidget*>("dragHandle");
  ASSERT_NE(grip, nullptr);
  const QPoint target =
      page->list()->visualRect(page->list()->model()->index(0, 0)).topLeft() + QPoint(30, 3);
  // The grip gets every event of the drag, wherever it is by then.
  const auto onGrip = [&](QPoint inViewport) {
    return grip->mapFromGlobal(page->list()->viewport()->mapToGlobal(QPointF(inViewport)));
  };
  sendMouse(grip, QEvent::MouseButtonPress, grip->rect().center());
  EXPECT_TRUE(page->list()->dragging());
  EXPECT_EQ(page->list()->dropPosition(target), 0);
  sendMouse(grip, QEvent::MouseMove, onGrip(target));
  sendMouse(grip, QEvent::MouseButtonRelease, onGrip(target));
  refreshed(page);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{3, 1, 2}));
  EXPECT_EQ(sortIdOf(ud(), 3), 50);

  // No room above a first row at 1: the collection is respaced and the dragged row stands first,
  // ascending and descending.
  putBuilds({{1, 1}, {2, 500}, {3, 900}});
  refreshed(page);
  ASSERT_TRUE(page->list()->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
  refreshed(page);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{3, 1, 2}));
  page->tapSortDirection();
  refreshed(page);
  ASSERT_TRUE(page->revertSort());
  putBuilds({{1, M - 1}, {2, 500}, {3, 7}});
  refreshed(page);
  ASSERT_EQ(page->shownIds(), (std::vector<std::int64_t>{1, 2, 3}));
  ASSERT_TRUE(page->list()->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
  refreshed(page);
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{3, 1, 2}));
  EXPECT_GT(sortIdOf(ud(), 3), sortIdOf(ud(), 1));

  // Nothing is sent before the debounce ends; then one body holds the last id of every build.
  advance(4999);
  settle();
  EXPECT_TRUE(sent("/user/builds/updateSort").empty());
  advance(1);
  ASSERT_TRUE(received("/user/builds/updateSort", 1));
  ASSERT_TRUE(QTest::qWaitFor([] { return userdata::buildSortDelayRequest().inFlight() == 0; }));
  const std::vector<Json> bodies = sent("/user/builds/updateSort");
  ASSERT_EQ(bodies.size(), 1u);
  std::map<std::int64_t, std::int64_t> changes;
  for (const Json& c : bodies[0]["changes"])
    changes[c["id"].get<std::int64_t>()] = c["sortId"].get<std::int64_t>();
  EXPECT_EQ(changes.size(), 3u);
  for (const auto& b : ud().builds) EXPECT_EQ(changes[b->id], b->sortID) << b->id;
}

TEST_F(CollectionPageView, SelectAllCoversTheCollectionWhateverTheFilter) {
  signIn();
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  page->tapSelect();
  const auto checked = [&] { return page->header()->findChild<SharedCheckBox*>()->value(); };
  EXPECT_FALSE(checked());
  page->tapSelectAll();
  EXPECT_TRUE(page->selection().empty());
  EXPECT_FALSE(checked());

  putBuilds({{1, 100}, {2, 200}, {3, 300}});
  refreshed(page);
  page->setSearchText("B2");
  ASSERT_EQ(page->shownIds(), (std::vector<std::int64_t>{2}));
  page->tapItem(2);
  page->tapSelectAll();
  EXPECT_EQ(page->selection().ids(), (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_TRUE(checked());
  page->tapSelectAll();
  EXPECT_TRUE(page->selection().empty());
  // Leaving select mode empties the selection.
  page->tapItem(3);
  page->tapCancel();
  EXPECT_FALSE(page->selectMode());
  EXPECT_TRUE(page->selection().empty());
}

TEST_F(CollectionPageView, AKeptFilterTurnsSearchOrangeAndTakesTheGrips) {
  signIn();
  putBuilds({{1, 100}, {2, 200}, {3, 300}});
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(inRows<QWidget>(page, "dragHandle").size(), 3u);
  const auto searchButton = [&] { return page->bottomBar()->findChild<QWidget*>("searchButton"); };
  EXPECT_NE(iconColor(searchButton()), SharedColor::accentColor);

  page->tapSearch();
  settle();
  ASSERT_TRUE(page->searchBar()->isVisible());
  QTest::keyClicks(page->searchBar(), "b3");
  refreshed(page);
  EXPECT_EQ(page->searchText(), "b3");
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{3}));
  EXPECT_TRUE(inRows<QWidget>(page, "dragHandle").empty());

  // Closing the bar keeps the filter: search turns orange, the rows keep no grip.
  page->tapCancel();
  refreshed(page);
  EXPECT_EQ(page->searchText(), "b3");
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(iconColor(searchButton()), SharedColor::accentColor);
  EXPECT_TRUE(inRows<QWidget>(page, "dragHandle").empty());

  // The field kept its text; its clear mark removes the filter.
  page->tapSearch();
  EXPECT_EQ(page->searchBar()->text(), "b3");
  page->searchBar()->clearSearch();
  page->tapCancel();
  refreshed(page);
  EXPECT_TRUE(page->searchText().isEmpty());
  EXPECT_EQ(page->shownIds().size(), 3u);
  EXPECT_EQ(inRows<QWidget>(page, "dragHandle").size(), 3u);
  EXPECT_NE(iconColor(searchButton()), SharedColor::accentColor);
}

TEST_F(CollectionPageView, DeletionAsksWithTheCountAndRemovesWhatWasConfirmed) {
  signIn();
  putBuilds({{1, 100}, {2, 200}, {3, 300}, {4, 400}});
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  // Nothing selected: nothing asked.
  page->tapSelect();
  page->tapDelete();
  settle();
  EXPECT_EQ(confirmation(), nullptr);

  page->tapItem(3);
  page->tapItem(1);
  page->tapDelete();
  settle();
  ASSERT_NE(confirmation(), nullptr);
  EXPECT_TRUE(confirmationText().contains("2")) << confirmationText().toStdString();
  confirm();
  // Selected after the confirmation, before the reply: stays.
  page->tapItem(2);
  ASSERT_TRUE(received("/user/builds/remove", 1));
  ASSERT_TRUE(QTest::qWaitFor([&] { return ud().builds.size() == 2; }));
  refreshed(page);
  // With the version of each as the list had it (none for these, never saved).
  EXPECT_EQ(sent("/user/builds/remove")[0],
            (Json{{"deletedIDs", {3, 1}}, {"lastModifiedTimes", {nullptr, nullptr}}}));
  EXPECT_EQ(page->shownIds(), (std::vector<std::int64_t>{2, 4}));
  EXPECT_TRUE(page->selectMode());

  // The question opens on cancel: an Enter (a stray one, or one after an Escape) deletes
  // nothing; signed out, nothing is asked.
  page->tapItem(4);
  page->tapDelete();
  settle();
  ASSERT_NE(confirmation(), nullptr);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return QApplication::focusWidget() == confirmation()->cancelButton(); }, 2000));
  pressKey(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return confirmation() == nullptr; }, 2000));
  settle();
  EXPECT_EQ(ud().builds.size(), 2u);
  Dizezo::accessToken.clear();
  page->tapDelete();
  settle();
  EXPECT_EQ(confirmation(), nullptr);
  EXPECT_EQ(sent("/user/builds/remove").size(), 1u);
}

TEST_F(CollectionPageView, TheDeveloperSuffixShowsOnlyInDeveloperMode) {
  signIn();
  putBuilds({{7, 700}});
  auto* page = openTab<PageMeBuilds>(0);
  ASSERT_NE(page, nullptr);
  const auto name = [&] {
    auto names = inRows<AutoSizeText>(page, "itemName");
    return names.empty() ? QString() : names.front()->text();
  };
  EXPECT_EQ(name(), "B7");
  Init::setDebugMode(true);
  page->refresh();
  refreshed(page);
  EXPECT_EQ(name(), "B7 [ID7] [S700]");
  Init::setDebugMode(false);
  page->refresh();
  refreshed(page);
  EXPECT_EQ(name(), "B7");
}

}  // namespace
