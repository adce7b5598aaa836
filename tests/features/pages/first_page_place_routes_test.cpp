// The first page of each tab keeps the player's place through every kind of route it opens and
// Escape back: a page of the tab's own stack, the end drawer, the main drawer and a sub page (an
// editor), whose opening refreshes the tabs under it and whose closing refreshes every view, also
// the tabs not shown. Scrolled away from where it opens, the page shows the same place again.
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <functional>

#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_talisman.h"
#include "features/pages/build/page_build_root.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/home/news_card.h"
#include "features/pages/home/news_grid.h"
#include "features/pages/me/collection_page.h"
#include "features/pages/me/page_me_root.h"
#include "features/pages/program_routes_fixture.h"
#include "features/wiki/pages/root/page_wiki_root.h"
#include "ui/kit/reorderable_list.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/script_root_widget.h"

namespace {

class FirstPagePlace : public ProgramRoutesFixture {
 protected:
  // Taps the tab `host` in the tab bar and answers the page it shows, once it is the page `index` of
  // the tab's stack and stands still.
  QWidget* tabPage(const char* host, int index = 0) {
    const auto* tab = std::find(kMainTabNames.begin(), kMainTabNames.end(), std::string_view(host));
    auto* bar = window->findChild<ScriptRootWidget*>();
    if (!bar) return nullptr;
    tap(bar->tabButton(static_cast<int>(tab - kMainTabNames.begin())));
    settle();
    PageNavigator* stack = root()->registry()->getNavigator(host);
    if (!stack) return nullptr;
    (void)QTest::qWaitFor([&] { return stack->index() == index && !stack->animating(); });
    return stack->index() == index ? shownIn(host) : nullptr;
  }
  // Nothing covers the tabs: no sub page, drawer or dialog, and the stack of `host` is back at its
  // page `index`.
  bool backOn(const char* host, int index) {
    return QTest::qWaitFor([&] {
      MainScaffold* scaffold = AppOp::drawerContext();
      PageNavigator* stack = root()->registry()->getNavigator(host);
      return !subStack()->currentPage() && !subStack()->animating() && scaffold &&
             scaffold->endDrawer() == nullptr && scaffold->drawer() == nullptr && entries().empty() &&
             stack && stack->index() == index && !stack->animating();
    });
  }
  bool drawerShown(bool end) {
    return QTest::qWaitFor([&] {
      MainScaffold* scaffold = AppOp::drawerContext();
      DrawerEntry* drawer = scaffold ? (end ? scaffold->endDrawer() : scaffold->drawer()) : nullptr;
      return drawer && drawer->isOpen() && !drawer->sliding();
    });
  }
  // The tab's stack shows a page above its first one.
  bool pushedOn(const char* host) {
    return QTest::qWaitFor([&] {
      PageNavigator* stack = root()->registry()->getNavigator(host);
      return stack && stack->index() > 0 && !stack->animating();
    });
  }

  // Saved builds and talismans enough for their lists to scroll, for a signed-in account.
  void fillCollections() {
    for (int i = 0; i < 40; ++i) {
      auto build = SampleBuilds::all()[static_cast<std::size_t>(i) % 4].second->copy();
      build->id = 100 + i;
      build->sortID = 1000 * (i + 1);
      userData()->builds.push_back(build);
      auto talisman = std::make_shared<UserTalisman>();
      talisman->id = 500 + i;
      talisman->sortID = 1000 * (i + 1);
      talisman->rarity = 4 + i % 4;
      userData()->talismans.push_back(talisman);
    }
    userData()->buildsChanged.rebuild();
    userData()->talismansChanged.rebuild();
    settle();
  }
};

// Where a route starts: a tab's first page (for the "me" tab, one of its three collections) or the
// page a button of it opens, the list that scrolls on it and whether it opens at its bottom (a
// single column of cards built from the bottom) rather than its top.
struct FirstPage {
  const char* host;
  int meTab = -1;
  std::function<QAbstractScrollArea*(QWidget* page)> area;
  std::function<bool(QWidget* page)> startsAtBottom = [](QWidget*) { return false; };
  // The page shows what it lists (the news, which come from the service).
  std::function<bool(QWidget* page)> ready = [](QWidget*) { return true; };
  // The button of the first page that opens this one above it, for a page that is not the first.
  std::function<QWidget*(QWidget* first)> through = nullptr;
  int index() const { return through ? 1 : 0; }
};

// A way out of a first page: what the player taps on it, and how its view shows.
struct PlaceRoute {
  const char* name;
  const FirstPage* on;
  std::function<QWidget*(QWidget* page)> button;
  std::function<bool()> opened;
};

TEST_F(FirstPagePlace, EveryRouteOpenedFromAFirstPageComesBackToThePlaceLeft) {
  signIn();
  fillCollections();
  const auto named = [](const char* name) {
    return [name](QWidget* page) { return page->findChild<QWidget*>(QString::fromLatin1(name)); };
  };
  const auto sub = [this](const char* part) {
    return [this, part] { return subPageShown(part) != nullptr; };
  };
  const auto endDrawer = [this] { return drawerShown(true); };
  const auto mainDrawer = [this] { return drawerShown(false); };
  const auto pushed = [this](const char* host) { return [this, host] { return pushedOn(host); }; };
  // The card of the build tab's first page at `index` (import, pick, search).
  const auto buildCard = [](std::size_t index) {
    return [index](QWidget* page) { return static_cast<PageBuildRoot*>(page)->cards().at(index); };
  };
  // The last row the collection shows.
  const auto lastRow = [](QWidget* page) -> QWidget* {
    auto* me = static_cast<PageMeRoot*>(page);
    CollectionPage* collection = me->page(me->currentTab());
    return collection->findChild<QWidget*>(QStringLiteral("row%1").arg(collection->shownIds().back()));
  };
  const auto meList = [](QWidget* page) -> QAbstractScrollArea* {
    auto* me = static_cast<PageMeRoot*>(page);
    return me->page(me->currentTab())->list();
  };

  const FirstPage wiki{"wiki", -1,
                       [](QWidget* page) { return static_cast<PageWikiRoot*>(page)->menuScroll(); },
                       [](QWidget* page) { return static_cast<PageWikiRoot*>(page)->columns() <= 1; }};
  const FirstPage build{"build", -1, [](QWidget* page) { return static_cast<PageBuildRoot*>(page)->list(); }};
  const FirstPage home{"home", -1,
                       [](QWidget* page) -> QAbstractScrollArea* {
                         for (QWidget* up = page->findChild<NewsGrid*>(); up; up = up->parentWidget()) {
                           if (auto* area = qobject_cast<QAbstractScrollArea*>(up)) return area;
                         }
                         return nullptr;
                       },
                       [](QWidget*) { return false; },
                       [](QWidget* page) { return page->findChildren<NewsCard*>().size() > 1; }};
  const FirstPage searcher{
      "build",
      -1,
      [](QWidget* page) { return static_cast<PageBuildSearcher*>(page)->cardArea(); },
      [](QWidget* page) { return static_cast<PageBuildSearcher*>(page)->columns() <= 1; },
      [](QWidget*) { return true; },
      buildCard(2)};
  const FirstPage builds{"me", 0, meList};
  const FirstPage talismans{"me", 1, meList};

  const PlaceRoute artian{"the artian weapon editor", &wiki, named("app://sub/artian_weapon"),
                     sub("artian_weapon")};
  const PlaceRoute meals{"the meal simulator", &wiki, named("app://enddrawer/meals"), endDrawer};
  const PlaceRoute medals{"the medals", &wiki, named("app://wiki/list/medaldata"), pushed("wiki")};
  const PlaceRoute wikiDrawer{"the main drawer", &wiki, named("drawerButton"), mainDrawer};
  const PlaceRoute pick{"the build editor", &build, buildCard(1), sub("edit/build")};
  const PlaceRoute search{"the search page", &build, buildCard(2), pushed("build")};
  const PlaceRoute savedBuild{"a saved build's editor", &builds, lastRow, sub("edit/build")};
  const PlaceRoute savedTalisman{"a saved talisman's editor", &talismans, lastRow, sub("edit/talisman")};
  const PlaceRoute meDrawer{"the main drawer", &talismans, named("drawerButton"), mainDrawer};
  const PlaceRoute skills{"the skill chooser", &searcher,
                     [](QWidget* page) -> QWidget* {
                       QWidget* card = static_cast<PageBuildSearcher*>(page)->cardView(0);
                       return card ? card->findChild<QWidget*>("optionBody") : nullptr;
                     },
                     sub("choose/simulator/skillcommondata")};
  const PlaceRoute article{"a news article", &home,
                      [](QWidget* page) -> QWidget* {
                        const QList<NewsCard*> cards = page->findChildren<NewsCard*>();
                        return cards.isEmpty() ? nullptr : cards.back();
                      },
                      pushed("home")};

  struct Case {
    const FirstPage* page;  // where the place is kept
    QSize window;
    const PlaceRoute* route;  // opened on its own page: this one, or another tab's
  };
  const Case cases[] = {
      // The wiki's first page in three and two columns (built from the top) and in one column (from
      // the bottom).
      {&wiki, {1280, 800}, &artian},
      {&wiki, {700, 800}, &artian},
      {&wiki, {560, 800}, &artian},
      {&wiki, {1280, 800}, &meals},
      {&wiki, {560, 800}, &meals},
      {&wiki, {1280, 800}, &medals},
      {&wiki, {1280, 800}, &wikiDrawer},
      // The build tab's first page in a low window, where its cards scroll.
      {&build, {700, 420}, &pick},
      {&build, {1280, 420}, &pick},
      {&build, {700, 420}, &search},
      // The home tab's news in a low window.
      {&home, {700, 420}, &article},
      {&home, {700, 420}, &artian},
      // The "me" tab's saved builds and talismans, scrolled down to their last row.
      {&builds, {1280, 800}, &savedBuild},
      {&talismans, {1280, 800}, &savedTalisman},
      {&talismans, {700, 800}, &meDrawer},
      // A first page not shown while another tab opens an editor and closes it.
      {&wiki, {1280, 800}, &pick},
      {&build, {700, 420}, &artian},
      // The search page, above the build tab's first page, in several columns (from the top) and
      // in one (from the bottom); shown again after another tab's.
      {&searcher, {1280, 420}, &skills},
      {&searcher, {500, 420}, &skills},
      {&searcher, {1280, 420}, &artian},
  };
  for (const Case& c : cases) {
    const FirstPage& from = *c.page;
    const PlaceRoute& route = *c.route;
    SCOPED_TRACE(testing::Message() << from.host << " " << from.meTab << " at " << c.window.width() << "x"
                                    << c.window.height() << ", " << route.name << " on " << route.on->host);
    window->resize(c.window);
    settle();
    QPointer<QWidget> page = tabPage(from.host);
    ASSERT_NE(page, nullptr);
    if (from.through) {
      tap(from.through(page));
      ASSERT_TRUE(pushedOn(from.host));
      page = shownIn(from.host);
      ASSERT_NE(page, nullptr);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return from.ready(page); }));
    if (from.meTab >= 0) static_cast<PageMeRoot*>(page.data())->setCurrentTab(from.meTab);
    settle();
    QAbstractScrollArea* area = from.area(page);
    ASSERT_NE(area, nullptr);
    const int max = area->verticalScrollBar()->maximum();
    ASSERT_GT(max, 0) << "the page scrolls at this size";
    // Away from where the page opens: the far end of what it scrolls.
    const int place = from.startsAtBottom(page) ? 0 : max;
    area->verticalScrollBar()->setValue(place);
    settle();
    ASSERT_EQ(area->verticalScrollBar()->value(), place);

    QWidget* on = route.on == c.page ? page.data() : tabPage(route.on->host, route.on->index());
    ASSERT_NE(on, nullptr);
    if (route.on->meTab >= 0) static_cast<PageMeRoot*>(on)->setCurrentTab(route.on->meTab);
    settle();
    QWidget* button = route.button(on);
    ASSERT_NE(button, nullptr);
    tap(button);
    ASSERT_TRUE(route.opened());
    settle();
    escape();
    ASSERT_TRUE(backOn(route.on->host, route.on->index()));
    settle();
    if (route.on != c.page) {
      ASSERT_EQ(tabPage(from.host, from.index()), page.data());
    }

    ASSERT_NE(page, nullptr);
    ASSERT_EQ(shownIn(from.host), page.data());
    // The list shown now (a page may have built its list anew) is where the player left it.
    QAbstractScrollArea* now = from.area(page);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->verticalScrollBar()->value(), place);
  }
}

}  // namespace
