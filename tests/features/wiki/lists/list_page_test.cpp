// The list page in the running program (offscreen, 1280 × 800, the installed default data set),
// reached through Nav::navigate as a user reaches it: the sub-page layer's and the wiki stack's
// list addresses, filters and keyword from the address, typing, taps, highlight, group jump,
// scrolling, the weapon tree, and back.
#include <map>
#include <set>

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>

#include "list_page_fixture.h"
#include "support/scroll_bars.h"
#include "ui/kit/outlined_text.h"
#include "ui/shell/unknown_address_page.h"

namespace {

TEST_F(ListPage, AddressesOpenTheRealPage) {
  PageWikiList* items = open("sub", "app://sub/list/itemdata");
  ASSERT_NE(items, nullptr);
  EXPECT_NE(dynamic_cast<ItemsListDelegate*>(&items->delegate()), nullptr);
  EXPECT_EQ(items->delegate().rows.size(), Cache::getTableRows("itemdata").size());
  EXPECT_FALSE(items->delegate().anyFilterOn());
  EXPECT_EQ(items->frame()->title()->text(),
            QString::fromStdString(Local::tr("loc_qyrn_items_list", {.def = "道具一览"})));

  PageWikiList* sword = open("wiki", "app://wiki/list/weapons/longsword");
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->delegate().subTypeName, "longsword");
  EXPECT_EQ(sword->delegate().rows.size(), Cache::getTableRows("longsword").size());
  PageWikiList* weapons = open("wiki", "app://wiki/list/weapons");
  ASSERT_NE(weapons, nullptr);
  EXPECT_FALSE(weapons->delegate().subTypeName);
  // A sub type outside the fourteen weapon types: an empty list, nothing out of range.
  PageWikiList* none = open("wiki", "app://wiki/list/weapons/xyz");
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->delegate().rows.empty());

  // A table without a list of its own: the general list under the wiki title.
  PageWikiList* maps = open("sub", "app://sub/list/maps");
  ASSERT_NE(maps, nullptr);
  EXPECT_NE(dynamic_cast<GeneralWikiListDelegate*>(&maps->delegate()), nullptr);
  EXPECT_EQ(maps->frame()->title()->text(),
            QString::fromStdString(Local::tr("loc_qyrn_wiki", {.def = "百科"})));
  EXPECT_EQ(maps->delegate().rows.size(), Cache::getTableRows("maps").size());
}

// Addresses from news and game texts that name no list: the stack says there is no page, a sub
// type that names no table of the list gives an empty list, and nothing ends the program.
TEST_F(ListPage, AddressesNamingNoListSayThereIsNoPage) {
  for (const char* url : {"app://wiki/list", "app://wiki/list/no_such_table", "app://wiki/list/%00"}) {
    SCOPED_TRACE(url);
    Nav::navigate(std::string(url));
    PageNavigator* stack = root()->registry()->getNavigator("wiki");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return stack->currentPage() && stack->currentPage()->url == url; }, 3000));
    settle(2);
    QWidget* view = stack->viewOf(*stack->currentPage());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<PageWikiList*>(), nullptr);
    EXPECT_NE(UnknownAddressPage::in(view), nullptr);
  }
  PageWikiList* other = open("wiki", "app://wiki/list/monsters/itemdata?size=big&keyword=%zz");
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->delegate().rows.empty());
}

TEST_F(ListPage, FilterPresetLightsTheButtonWhichOpensTheDialog) {
  PageWikiList* page = open("wiki", "app://wiki/list/itemdata?itemtype=3");
  ASSERT_NE(page, nullptr);
  Filter* type = page->delegate().filters[1].get();
  EXPECT_EQ(type->filterKey(), "itemtype");
  EXPECT_TRUE(type->filterOn);
  EXPECT_EQ(type->values, (FilterValues{3}));
  QWidget* button = page->findChild<QWidget*>(QStringLiteral("listFilterButton"));
  ASSERT_NE(button, nullptr);
  click(button->findChild<InkWell*>());
  settle();
  EXPECT_FALSE(window->findChildren<DialogFilters*>().isEmpty());
}

TEST_F(ListPage, KeywordFromTheAddressAndTyping) {
  PageWikiList* page = open("wiki", "app://wiki/list/monsters?keyword=abc");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->searchBar()->text(), "abc");
  EXPECT_EQ(page->delegate().filterKeyword->keyword, "abc");

  PageWikiList* items = open("wiki", "app://wiki/list/itemdata");
  ASSERT_NE(items, nullptr);
  const std::size_t all = items->delegate().rows.size();
  // The id of the last item, typed: it narrows to the rows holding those digits in order.
  const std::int64_t id = Cache::getTableRows("itemdata").back()->values[0].index() == 1
                              ? std::get<std::int64_t>(Cache::getTableRows("itemdata").back()->values[0])
                              : 0;
  QTest::keyClicks(items->searchBar(), QString::number(id));
  settle();
  const std::size_t narrowed = items->delegate().rows.size();
  EXPECT_LT(narrowed, all);
  EXPECT_GE(narrowed, 1U);
  EXPECT_EQ(items->searchBar()->text(), QString::number(id));
  // The grid shows the narrowed rows.
  EXPECT_EQ(static_cast<std::size_t>(grid(items)->gridCells().cells().size()) >= narrowed, true);
  items->searchBar()->clearSearch();
  settle();
  EXPECT_EQ(items->delegate().rows.size(), all);
}

// A list with no rows says why instead of showing a blank page: starred only with nothing of the
// list starred, a keyword that matches nothing; with rows again the grid comes back.
TEST_F(ListPage, AnEmptyListSaysWhy) {
  PageWikiList* page = open("wiki", "app://wiki/list/monsters");
  ASSERT_NE(page, nullptr);
  const auto notice = [&] { return page->findChild<AutoSizeText*>(QStringLiteral("listEmptyNotice")); };
  const auto tapStar = [&] {
    QWidget* star = page->findChild<QWidget*>(QStringLiteral("listStarButton"));
    ASSERT_NE(star, nullptr);
    click(star->findChild<InkWell*>());
    settle();
  };
  EXPECT_EQ(notice(), nullptr);
  tapStar();
  ASSERT_TRUE(page->delegate().rows.empty()) << "nobody is signed in: nothing is starred";
  ASSERT_NE(notice(), nullptr);
  EXPECT_TRUE(notice()->isVisible());
  EXPECT_EQ(notice()->text(), QString::fromStdString(Local::tr("loc_qyrn_list_none_starred")));
  EXPECT_EQ(grid(page), nullptr);
  tapStar();
  EXPECT_EQ(notice(), nullptr);
  ASSERT_NE(grid(page), nullptr);

  QTest::keyClicks(page->searchBar(), QStringLiteral("qqqqzzzz"));
  settle();
  ASSERT_TRUE(page->delegate().rows.empty());
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->text(), QString::fromStdString(Local::tr("loc_qyrn_list_no_match")));
  page->searchBar()->clearSearch();
  settle();
  EXPECT_EQ(notice(), nullptr);
  EXPECT_FALSE(cards(page).empty());
}

// A chooser's list scrolls with the kit's bar, not the platform's grey one.
TEST_F(ListPage, AChooserScrollsWithTheThemedBar) {
  PageWikiList* page = open("sub", "app://sub/choose/build/armordata");
  ASSERT_NE(page, nullptr);
  ASSERT_NE(grid(page), nullptr);
  QScrollBar* bar = grid(page)->verticalScrollBar();
  ASSERT_TRUE(bar->isVisible());
  EXPECT_TRUE(themedThumb(bar)) << thumbColour(bar).name(QColor::HexArgb).toStdString();
}

// A keystroke keeps the cards of the entries still on screen (the very views, not rebuilt) and
// shows the first rows of the new result from the top; any other refresh builds every card anew.
TEST_F(ListPage, TypingKeepsTheCardsOfEntriesStillShown) {
  PageWikiList* page = open("wiki", "app://wiki/list/itemdata");
  ASSERT_NE(page, nullptr);
  const auto shownCards = [&] {
    std::map<std::int64_t, QPointer<FlowWidget>> out;
    for (FlowWidget* card : cards(page)) out[card->property("entryId").toLongLong()] = card;
    return out;
  };
  // The cards on screen are those of the first rows of the result, whatever was shown before.
  const auto expectFirstRows = [&](const char* when) {
    const auto shown = shownCards();
    ASSERT_FALSE(shown.empty()) << when;
    std::set<std::int64_t> first;
    for (std::size_t i = 0; i < shown.size() && i < page->delegate().rows.size(); ++i)
      first.insert(page->delegate().rowId(page->delegate().rows[i]));
    std::set<std::int64_t> ids;
    for (const auto& [id, card] : shown) ids.insert(id);
    EXPECT_EQ(ids, first) << when;
    EXPECT_EQ(grid(page)->verticalScrollBar()->value(), 0) << when;
  };
  const auto before = shownCards();
  std::map<std::int64_t, int> builds;
  for (const auto& [id, card] : before) builds[id] = card->buildCount();
  QPointer<DynamicGrid> shownGrid(grid(page));

  QTest::keyClicks(page->searchBar(), QStringLiteral("12"));
  settle();
  expectFirstRows("after typing");
  int kept = 0;
  for (const auto& [id, card] : shownCards()) {
    const auto it = before.find(id);
    if (it == before.end()) continue;
    ++kept;
    EXPECT_EQ(card.data(), it->second.data()) << "the card of " << id << " was built anew";
    EXPECT_EQ(card->buildCount(), builds[id]);
  }
  EXPECT_GT(kept, 0) << "no entry stayed on screen: the case shows nothing";
  EXPECT_EQ(grid(page), shownGrid.data());

  // Scrolled down, a keystroke opens the new result at its top.
  grid(page)->verticalScrollBar()->setValue(grid(page)->verticalScrollBar()->maximum());
  settle();
  QTest::keyClicks(page->searchBar(), QStringLiteral("3"));
  settle();
  if (!page->delegate().rows.empty()) expectFirstRows("after typing while scrolled");

  // Any other refresh (here the delegate's own) builds every card anew.
  page->searchBar()->clearSearch();
  settle();
  const auto typed = shownCards();
  page->delegate().notifyChanged();
  settle();
  for (const auto& [id, card] : typed) EXPECT_TRUE(card.isNull()) << "the card of " << id << " was kept";
  expectFirstRows("after a refresh");
}

TEST_F(ListPage, ACardTapNavigatesAndRebuildsTwoCards) {
  PageWikiList* page = open("wiki", "app://wiki/list/itemdata");
  ASSERT_NE(page, nullptr);
  std::vector<FlowWidget*> shown = cards(page);
  ASSERT_GE(shown.size(), 3U);
  QPointer<PageWikiList> alive(page);
  QPointer<FlowWidget> third(shown[2]);
  click(shown[0]->child());
  settle();
  ASSERT_TRUE(alive) << "the page was rebuilt by a card tap";
  ASSERT_TRUE(third) << "the grid was rebuilt by a card tap";
  std::map<FlowWidget*, int> before;
  for (FlowWidget* w : cards(page)) before[w] = w->buildCount();
  click(shown[2]->child());
  settle();
  int rebuilt = 0;
  for (FlowWidget* w : cards(page)) rebuilt += before.count(w) && w->buildCount() != before[w] ? 1 : 0;
  EXPECT_EQ(rebuilt, 2);
  const std::int64_t second = page->delegate().rows[2].id();
  EXPECT_EQ(page->delegate().highlight, second);
  PageNavigator* drawer = root()->registry()->getNavigator("enddrawer");
  ASSERT_NE(drawer, nullptr);
  ASSERT_NE(drawer->currentPage(), nullptr);
  EXPECT_EQ(drawer->currentPage()->url, "app://enddrawer/detail/itemdata?id=" + std::to_string(second));
}

TEST_F(ListPage, HighlightAndGroupJumpBringTheirRowFirst) {
  PageWikiList* page = open("wiki", "app://wiki/list/itemdata");
  ASSERT_NE(page, nullptr);
  ListDelegate& items = page->delegate();
  const std::int64_t far = items.rows[items.rows.size() * 3 / 4].id();
  items.jumpTo(far);
  settle();
  const int code = static_cast<int>(items.indexOf(far));
  const int line = grid(page)->gridCells().lineOf(code);
  ASSERT_GE(line, 0);
  const int firstOfLine = grid(page)->gridCells().line(line).front();
  bool top = false;
  for (FlowWidget* w : cards(page)) top = top || (w->geometry().top() == 0 && w->isVisible());
  EXPECT_TRUE(top);
  EXPECT_EQ(grid(page)->gridCells().lineOf(firstOfLine), line);
  EXPECT_EQ(items.highlight, far);

  // The skill list's group header opens the selector; its third category's header comes first.
  PageWikiList* skills = open("wiki", "app://wiki/list/skillcommondata");
  ASSERT_NE(skills, nullptr);
  QWidget* header = skills->findChild<QWidget*>(QStringLiteral("listGroupTitle"));
  ASSERT_NE(header, nullptr);
  click(header);
  settle();
  auto selectors = window->findChildren<SharedDialogGroupSelector*>();
  ASSERT_EQ(selectors.size(), 1);
  ASSERT_EQ(selectors[0]->groupViews().size(), SkillsListDelegateMix::groupOrder.size());
  click(selectors[0]->groupViews()[2]);
  settle();
  EXPECT_EQ(skills->delegate().gridController.index, SkillsListDelegateMix::headerCodeOfGroup(2));
  bool headerFirst = false;
  for (QWidget* w : grid(skills)->viewport()->findChildren<QWidget*>(QStringLiteral("listGroupTitle")))
    headerFirst = headerFirst || (w->isVisible() && w->geometry().top() == 0);
  EXPECT_TRUE(headerFirst);
}

TEST_F(ListPage, ScrollingBuildsCardsOnlyNearTheViewport) {
  PageWikiList* page = open("wiki", "app://wiki/list/itemdata");
  ASSERT_NE(page, nullptr);
  const std::size_t rows = page->delegate().rows.size();
  ASSERT_GT(rows, 100U);
  EXPECT_LT(cards(page).size(), rows / 4);
  QScrollBar* bar = grid(page)->verticalScrollBar();
  bar->setValue(bar->maximum());
  settle();
  const auto after = cards(page);
  EXPECT_LT(after.size(), rows / 4);
  EXPECT_GT(after.size(), 0U);
}

TEST_F(ListPage, TheStandInTreeDialogHighlightsNothing) {
  PageWikiList* page = open("wiki", "app://wiki/list/weapons/gunlance");
  ASSERT_NE(page, nullptr);
  QWidget* tree = page->findChild<QWidget*>(QStringLiteral("listWeaponTreeButton"));
  ASSERT_NE(tree, nullptr);
  click(tree->findChild<InkWell*>());
  settle();
  EXPECT_EQ(StubSubPageRecord::weaponTrees, 1);
  EXPECT_FALSE(page->delegate().highlight);
}

// Debug mode puts each row's id beside its name in all three card families (the common card, the
// skill grid, the decoration grid); off, the names stand alone.
TEST_F(ListPage, DebugModeShowsRowIdsBesideNames) {
  // The names shown on the page's cards.
  auto names = [&](PageWikiList* page) {
    QStringList out;
    for (FlowWidget* card : cards(page))
      if (auto* name = card->findChild<OutlinedText*>(QStringLiteral("listName"))) out << name->text();
    return out;
  };
  const QRegularExpression idSuffix(QStringLiteral(" \\[(\\d+)\\]$"));
  for (const char* url :
       {"app://wiki/list/itemdata", "app://wiki/list/skillcommondata", "app://wiki/list/accessorydata"}) {
    SCOPED_TRACE(url);
    for (const bool debug : {true, false}) {
      Init::setDebugMode(debug);
      PageWikiList* page = open("wiki", std::string(url) + (debug ? "?keyword=" : ""));
      ASSERT_NE(page, nullptr);
      const QStringList shown = names(page);
      ASSERT_FALSE(shown.isEmpty());
      std::set<std::int64_t> ids;
      for (const auto& row : page->delegate().rows) ids.insert(row.id());
      for (const QString& text : shown) {
        const QRegularExpressionMatch match = idSuffix.match(text);
        EXPECT_EQ(match.hasMatch(), debug) << text.toStdString();
        if (match.hasMatch()) {
          EXPECT_TRUE(ids.count(match.captured(1).toLongLong())) << text.toStdString();
        }
      }
    }
  }
}

TEST_F(ListPage, BackReturnsToThePreviousPage) {
  ASSERT_NE(open("wiki", "app://wiki/list/itemdata"), nullptr);
  PageWikiList* page = open("wiki", "app://wiki/list/monsters");
  ASSERT_NE(page, nullptr);
  page->back();
  PageNavigator* stack = root()->registry()->getNavigator("wiki");
  ASSERT_TRUE(QTest::qWaitFor([&] { return stack->currentPage() && !stack->animating(); }, 3000));
  settle();
  EXPECT_EQ(stack->currentPage()->url, "app://wiki/list/itemdata");
}

}  // namespace
