// The starred-entries page in the running program: groups by table from the starred addresses,
// what it cannot show, the remove icon, collapsed groups and the user's order of groups.

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <functional>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/persist.h"
#include "features/pages/me/me_fixture.h"
#include "features/pages/me/stars/star_item_view.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/shell/global_state.h"

namespace {

class StarredPage : public MeFixture {
 protected:
  PageSubStars* openStars() {
    Nav::navigate(std::string("app://sub/my_stars"));
    PageSubStars* page = nullptr;
    (void)QTest::qWaitFor([&] { return (page = root()->findChild<PageSubStars*>()) != nullptr; });
    PageNavigator* sub = root()->registry()->getNavigator("sub");
    (void)QTest::qWaitFor([&] { return sub && !sub->animating() && !sub->sliding(); });
    settle();
    return page;
  }
  static std::string detail(const std::string& table, std::int64_t id) {
    return "app://enddrawer/detail/" + table + "?id=" + std::to_string(id);
  }
  std::int64_t firstId(const char* table) { return idOf(*Cache::getTableRows(table).at(0)); }
  static std::size_t itemsOf(PageSubStars* page, const std::string& table) {
    QWidget* group = page->content()->findChild<QWidget*>(QString::fromStdString("group_" + table));
    return group ? static_cast<std::size_t>(group->findChildren<QWidget*>("starItem").size()) : 0;
  }
  std::vector<std::string> tables(PageSubStars* page) {
    std::vector<std::string> out;
    for (const StarGroup& g : page->groups()) out.push_back(g.table);
    return out;
  }
  std::vector<std::string> stored() { return AppPersist::readStringList(PageSubStars::kOrderSetting); }
};

TEST_F(StarredPage, GroupsByTableAndShowsOnlyWhatItCan) {
  signIn();
  const std::vector<std::string> starred = {
      detail("monsters", firstId("monsters")),
      "app://sub/edit/talisman?id=1",
      detail("weapons", firstId("longsword")),
      detail("weapons", firstId("bow")),
      detail("itemdata", 987654321),  // no such row
      detail("nosuchtable", 1),       // no such entry
      detail("itemdata", firstId("itemdata")),
      "app://sub/edit/talisman?id=2",
  };
  ud().starWikis = starred;
  PageSubStars* page = openStars();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(tables(page), (std::vector<std::string>{"monsters", "weapons", "itemdata"}));
  // Two weapon types, one group, each read from its own type's table.
  EXPECT_EQ(itemsOf(page, "weapons"), 2u);
  EXPECT_EQ(itemsOf(page, "itemdata"), 1u);
  // What the page cannot show stays starred.
  EXPECT_EQ(ud().starWikis, starred);

  // A tap on a group's caption folds it and remembers that.
  QWidget* group = page->content()->findChild<QWidget*>("group_monsters");
  ASSERT_NE(group, nullptr);
  tap(group->findChild<QWidget*>("caption"));
  settle();
  EXPECT_EQ(persist::getBool("my_stars_group_state_monsters"), std::optional<bool>(true));
  EXPECT_EQ(itemsOf(page, "monsters"), 0u);
  EXPECT_EQ(itemsOf(page, "weapons"), 2u);
}

// Scrolled to the end of its groups, the page stays there as a starring elsewhere (the wiki's
// star, another device's sync) builds the groups anew, and as every view is refreshed (what a sub
// page opening over it and closing does).
TEST_F(StarredPage, TheGroupsStayWhereThePlayerLeftThemThroughARebuild) {
  signIn();
  const auto& items = Cache::getTableRows("itemdata");
  ASSERT_GT(items.size(), 41u);
  std::vector<std::string> starred = {detail("monsters", firstId("monsters"))};
  for (std::size_t i = 0; i < 40; ++i) starred.push_back(detail("itemdata", idOf(*items.at(i))));
  ud().starWikis = starred;
  // A low window, where the groups scroll far.
  window->resize(700, 420);
  settle();
  PageSubStars* page = openStars();
  ASSERT_NE(page, nullptr);
  const struct {
    const char* name;
    std::function<void()> rebuild;
  } cases[] = {
      {"a starring elsewhere", [&] { ud().updateStarWiki(detail("itemdata", idOf(*items.at(41)))); }},
      {"a refresh of every view", [] { GlobalState::instance().refreshAll.rebuild(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* area = qobject_cast<QAbstractScrollArea*>(page->content());
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum() / 2);
    const int place = bar->value();
    settle();
    c.rebuild();
    settle();
    // The groups shown now (built anew) are where the player left them.
    auto* now = qobject_cast<QAbstractScrollArea*>(page->content());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->verticalScrollBar()->value(), place);
  }
}

TEST_F(StarredPage, TheRemoveIconUnstarsExactlyTheStoredAddress) {
  signIn();
  // Stored with an extra query value: the entry's own address differs from it.
  const std::string stored = detail("weapons", firstId("bow")) + "&from=share";
  ud().starWikis = {stored, detail("monsters", firstId("monsters"))};
  PageSubStars* page = openStars();
  ASSERT_NE(page, nullptr);
  QWidget* group = page->content()->findChild<QWidget*>("group_weapons");
  ASSERT_NE(group, nullptr);
  auto* item = group->findChild<StarItemView*>();
  ASSERT_NE(item, nullptr);
  tapAt(item, item->unstarRect().center());
  settle();
  EXPECT_EQ(ud().starWikis, (std::vector<std::string>{detail("monsters", firstId("monsters"))}));
  EXPECT_TRUE(tables(page) == std::vector<std::string>{"monsters"});
  // Once more for an address no longer starred (a second tap before the page rebuilt): nothing.
  PageSubStars::unstar(stored);
  EXPECT_EQ(ud().starWikis.size(), 1u);
  advance(5000);
  ASSERT_TRUE(received("/user/wikis/save", 1));
}

TEST_F(StarredPage, TheGroupOrderFollowsStarringAndIsStoredWhenSorting) {
  signIn();
  const std::string monster = detail("monsters", firstId("monsters"));
  const std::string item = detail("itemdata", firstId("itemdata"));
  const std::string skill = detail("skillcommondata", firstId("skillcommondata"));
  ud().starWikis = {monster, item};
  PageSubStars* page = openStars();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->groupOrder(), (std::vector<std::string>{"monsters", "itemdata"}));
  EXPECT_TRUE(stored().empty());

  // Sort mode shows captions and stores the order; a drop stores the new one.
  tap(page->sortButton());
  settle();
  ASSERT_TRUE(page->sortMode());
  ASSERT_NE(page->sortList(), nullptr);
  EXPECT_EQ(page->sortList()->rowCount(), 2);
  EXPECT_EQ(stored(), (std::vector<std::string>{"monsters", "itemdata"}));
  ASSERT_TRUE(page->sortList()->model()->moveRow(QModelIndex(), 1, QModelIndex(), 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return stored().front() == "itemdata"; }));
  // The rebuilt footer shows on the next turn of the event loop, as a user would see it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->sortButton()->isVisible(); }));
  EXPECT_EQ(tables(page), (std::vector<std::string>{"itemdata", "monsters"}));
  tap(page->sortButton());
  settle();
  ASSERT_FALSE(page->sortMode());

  // A newly starred table joins last; a table whose last star goes leaves the order.
  ud().updateStarWiki(skill);
  settle();
  EXPECT_EQ(tables(page), (std::vector<std::string>{"itemdata", "monsters", "skillcommondata"}));
  ud().updateStarWiki(item);
  settle();
  EXPECT_EQ(tables(page), (std::vector<std::string>{"monsters", "skillcommondata"}));
  EXPECT_EQ(page->groupOrder(), (std::vector<std::string>{"monsters", "skillcommondata"}));
  // Stored only when the user sorts again.
  EXPECT_EQ(stored(), (std::vector<std::string>{"itemdata", "monsters"}));
  page->toggleSortMode();
  EXPECT_EQ(stored(), (std::vector<std::string>{"monsters", "skillcommondata"}));
}

TEST_F(StarredPage, SignedOutOrWithoutStarsItSaysSo) {
  PageSubStars* page = openStars();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->groups().empty());
  EXPECT_NE(page->content()->objectName(), "emptyStars");
  signIn();
  page->refresh();
  settle();
  EXPECT_EQ(page->content()->objectName(), "emptyStars");
  // Its tap goes to the wiki and closes the page.
  tap(page->content());
  PageNavigator* sub = root()->registry()->getNavigator("sub");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !sub->currentPage() || sub->currentPage()->url != "app://sub/my_stars"; }));
}

}  // namespace
