// app:// navigation: hosts, the sub-page routes with the arguments their pages get, the
// unknown-address page for addresses nobody answers, query decoding and the wiki history.
#include <QtWidgets/QLineEdit>

#include "base/sdk/core/parsed_uri.h"
#include "shell_fixture.h"
#include "ui/shell/app_op.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/sub_page.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/stubs/stub_page.h"

namespace {

// Adds helpers that look up a named page stack and wait for it to show a given address, so each
// case can navigate and then check the view it ended on.
class UrlNav : public ShellFixture {
 protected:
  // Looks the stack up by name in the root's registry; the result can be null while that stack has
  // not been built, which is why callers test it before use.
  PageNavigator* stack(const std::string& name) { return root()->registry()->getNavigator(name); }

  // The view the named stack shows, once it shows `url`.
  QWidget* shownFor(const std::string& name, const std::string& url) {
    // Polls for up to 3 s, then re-checks instead of trusting the wait's result, so a stack that
    // never reaches `url` (compared as the exact string) yields null, not a stale view.
    PageNavigator* s = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          s = stack(name);
          return s && s->currentPage() && s->currentPage()->url == url;
        },
        3000);
    if (!s || !s->currentPage() || s->currentPage()->url != url) return nullptr;
    return s->viewOf(*s->currentPage());
  }
};

// Scheme and host come back lower-cased while the authority keeps its case; the path stays encoded
// while its segments are decoded, and a trailing slash adds an empty last segment.
TEST_F(UrlNav, ParsedUriParts) {
  const ParsedUri uri =
      ParsedUri::make("APP://u:p@Wiki:81/list/quests%20x/?quest_source=1&k=a+b%2Bc&k=last&e=&f#frag");
  EXPECT_EQ(uri.scheme, "app");
  EXPECT_EQ(uri.host, "wiki");
  EXPECT_EQ(uri.port, 81);
  EXPECT_EQ(uri.userInfo, "u:p");
  EXPECT_EQ(uri.authority, "u:p@Wiki:81");
  EXPECT_EQ(uri.path, "/list/quests%20x/");
  EXPECT_EQ(uri.pathSegments, (std::vector<std::string>{"list", "quests x", ""}));
  EXPECT_EQ(uri.query, "quest_source=1&k=a+b%2Bc&k=last&e=&f");
  EXPECT_EQ(uri.queryParameters.at("quest_source"), "1");
  // With k given twice, the map holds only "last".
  EXPECT_EQ(uri.queryParameters.at("k"), "last");  // the last duplicate wins
  EXPECT_EQ(uri.queryParameters.at("e"), "");
  EXPECT_EQ(uri.queryParameters.at("f"), "");
  // In a query value '+' becomes a space and %2B a plus, while the malformed %zz is kept as
  // written: "a+b%2B%zz" gives "a b+%zz".
  EXPECT_EQ(ParsedUri::make("app://sub/edit/build?code=a+b%2B%zz").queryParameters.at("code"), "a b+%zz");
  // A path of just "/" yields no segments, unlike "/list/quests%20x/" above, which ends in an
  // empty one.
  EXPECT_TRUE(ParsedUri::make("app://home/").pathSegments.empty());
  EXPECT_TRUE(ParsedUri::make("app://home").pathSegments.empty());
  EXPECT_EQ(ParsedUri::make("app://home").port, 0);
  // A port that is not a number is an error rather than 0.
  EXPECT_THROW(ParsedUri::make("app://home:x/"), UriFormatError);
  // An encoded value comes back as it was, whatever it holds.
  const std::string value = "攻击3 a&b=c+d#e%f/~_.-";
  EXPECT_EQ(ParsedUri::encodeComponent("a-Z_0.~"), "a-Z_0.~");
  // Round trip: the encoded value is decoded back to itself, with "n" parsed as a separate
  // parameter.
  EXPECT_EQ(ParsedUri::make("app://sub/x?k=" + ParsedUri::encodeComponent(value) + "&n=1").queryParameters,
            (std::map<std::string, std::string>{{"k", value}, {"n", "1"}}));
}

// Each host must show the address in its own stack and select its tab: wiki 2, build 1, me 3, home
// 0.
TEST_F(UrlNav, HostsOpenTheirAreaAndStack) {
  start();
  const struct {
    const char* url;
    int tab;  // selected tab afterwards
    const char* stack;
  } cases[] = {
      {"app://wiki/list/quests?quest_source=1", 2,
       "wiki"},  // never shown before: delivered after its first build
      {"app://build/searchresults", 1, "build"},
      {"app://me/my", 3, "me"},
      {"app://home/news", 0, "home"},
      {"app://drawer/settings", 0, "drawer"},
      {"app://enddrawer/detail/itemdata?id=5", 0, "enddrawer"},
  };
  for (const auto& c : cases) {
    Nav::navigate(std::string(c.url));
    EXPECT_NE(shownFor(c.stack, c.url), nullptr) << c.url;
    EXPECT_EQ(currentMainTab(), c.tab) << c.url;
  }
  EXPECT_TRUE(AppOp::drawerContext()->isDrawerOpen());
  EXPECT_TRUE(AppOp::drawerContext()->isEndDrawerOpen());
  // Only the end-drawer address enters the wiki history, though a wiki list was opened earlier.
  EXPECT_EQ(data->wikiHistory, (std::vector<std::string>{"app://enddrawer/detail/itemdata?id=5"}));

  // The root stack answers only "/".
  Nav::navigate(std::string("app://root/other"));
  EXPECT_NE(UnknownAddressPage::in(shownFor("root", "app://root/other")), nullptr);

  // Unknown hosts, "dialog" among them, go nowhere.
  switchMainTab(1);
  for (const char* url : {"app://dialog/x", "app://nowhere/x", "not a url at all"}) {
    Nav::navigate(std::string(url));
    settle();
    EXPECT_EQ(currentMainTab(), 1);
  }
  // The build stack keeps its last page and the sub stack stays empty: unknown hosts push nothing
  // anywhere.
  EXPECT_EQ(stack("build")->currentPage()->url, "app://build/searchresults");
  EXPECT_EQ(stack("sub")->currentPage(), nullptr);

  // An address without any host says that nothing answers it, over the tab it was opened from.
  for (const char* url : {"app://", "app:", "app:///x"}) {
    Nav::navigate(std::string(url));
    EXPECT_NE(UnknownAddressPage::in(shownFor("sub", url)), nullptr) << url;
    EXPECT_EQ(currentMainTab(), 1);
  }
}

TEST_F(UrlNav, SubPageRoutesGiveTheirPagesTheirArguments) {
  // Only these names count as loaded tables; the chooser is keyed "build/weapons" and the list
  // delegate "monsters", as the routes below look them up.
  data->tables = {"weapons", "monsters", "quests"};
  auto chooser = std::make_shared<FakeDelegate>("build/weapons");
  auto monsters = std::make_shared<FakeDelegate>("monsters");
  data->choosers["build/weapons"] = chooser;
  data->lists["monsters"] = monsters;
  struct Told {
    ListDelegateBase* delegate;
    std::string table;
    std::optional<std::string> extra;
    QueryParameters query;
  };
  std::vector<Told> told;
  // Records every list delegate the registry prepares, with the table, the path's extra part and
  // the query it was given.
  ViewRegistry::prepareListDelegate = [&](ListDelegateBase& d, const std::string& table,
                                          const std::optional<std::string>& extra, const QueryParameters& q) {
    told.push_back({&d, table, extra, q});
  };
  start();

  const auto open = [&](const std::string& url) {
    // Clears the stub records so each check sees only what this navigation built.
    StubSubPageRecord::clear();
    Nav::navigate(url);
    return shownFor("sub", url);
  };

  // A bare "saveas" with no value counts as true; tid is absent here and comes back as -1.
  ASSERT_NE(open("app://sub/edit/build?id=0&code=X&saveas"), nullptr);
  EXPECT_EQ(GlobalState::instance().subDepth.value, 1);
  ASSERT_TRUE(StubSubPageRecord::editBuild);
  EXPECT_EQ(StubSubPageRecord::editBuild->id, 0);
  EXPECT_EQ(StubSubPageRecord::editBuild->code, "X");
  EXPECT_TRUE(StubSubPageRecord::editBuild->saveas);
  EXPECT_EQ(StubSubPageRecord::editBuild->tid, -1);

  // A non-numeric tid comes back as 0, "saveas=0" is still true because only presence matters, and
  // code stays empty.
  open("app://sub/edit/build?id=12&saveas=0&tid=abc");
  EXPECT_EQ(StubSubPageRecord::editBuild->id, 12);
  EXPECT_FALSE(StubSubPageRecord::editBuild->code.has_value());
  EXPECT_TRUE(StubSubPageRecord::editBuild->saveas);  // present at all
  EXPECT_EQ(StubSubPageRecord::editBuild->tid, 0);

  open("app://sub/edit/build?code=Y");
  EXPECT_FALSE(StubSubPageRecord::editBuild->saveas);

  open("app://sub/edit/talisman?id=3");
  ASSERT_TRUE(StubSubPageRecord::editTalisman);
  EXPECT_EQ(StubSubPageRecord::editTalisman->id, 3);

  open("app://sub/my_stars?type=1");
  EXPECT_EQ(StubSubPageRecord::stars, 1);

  // editbuild=2 is expected to set both editBuild and secondWeapon, and fixweapon=1 sets
  // weaponFixed.
  open("app://sub/artian_weapon?editbuild=2&fixweapon=1&artians=77&weaponId=5");
  ASSERT_TRUE(StubSubPageRecord::artianWeapon);
  EXPECT_TRUE(StubSubPageRecord::artianWeapon->editBuild);
  EXPECT_TRUE(StubSubPageRecord::artianWeapon->secondWeapon);
  EXPECT_TRUE(StubSubPageRecord::artianWeapon->weaponFixed);
  EXPECT_EQ(StubSubPageRecord::artianWeapon->artians, 77);
  EXPECT_EQ(StubSubPageRecord::artianWeapon->weaponId, 5);
  open("app://sub/artian_weapon");
  EXPECT_FALSE(StubSubPageRecord::artianWeapon->editBuild);
  EXPECT_FALSE(StubSubPageRecord::artianWeapon->secondWeapon);
  EXPECT_FALSE(StubSubPageRecord::artianWeapon->weaponFixed);

  // The path after "choose/" gives the table "weapons" and the extra "longsword"; the page picks,
  // and the whole query, keyword included, reaches the delegate hook.
  open("app://sub/choose/build/weapons/longsword?highlight=123&keyword=fire");
  ASSERT_TRUE(StubSubPageRecord::wikiList);
  EXPECT_EQ(StubSubPageRecord::wikiList->delegate, chooser);
  EXPECT_EQ(StubSubPageRecord::wikiList->highlight, 123);
  EXPECT_TRUE(StubSubPageRecord::wikiList->picking);
  ASSERT_EQ(told.size(), 1U);
  EXPECT_EQ(told[0].delegate, chooser.get());
  EXPECT_EQ(told[0].table, "weapons");
  EXPECT_EQ(told[0].extra, "longsword");
  EXPECT_EQ(told[0].query.at("keyword"), "fire");

  // A plain list does not pick, and without highlight it defaults to 0.
  open("app://sub/list/monsters");
  EXPECT_EQ(StubSubPageRecord::wikiList->delegate, monsters);
  EXPECT_FALSE(StubSubPageRecord::wikiList->picking);
  EXPECT_EQ(StubSubPageRecord::wikiList->highlight, 0);
  open("app://sub/list/quests");
  // quests has no delegate registered under data->lists, yet one general list is loaded for it.
  EXPECT_EQ(data->generalLists, 1);  // loaded, no list delegate of its own

  // Addresses no page answers, including table names that are not loaded tables.
  for (const char* url :
       {"app://sub/edit/armors?id=1", "app://sub/edit/armordata?id=1", "app://sub/list/../x",
        "app://sub/list/x", "app://sub/list/%2E%2E%2Fmonsters", "app://sub/choose/build/monsters",
        "app://sub/choose/build", "app://sub/unknown", "app://sub"}) {
    StubSubPageRecord::clear();
    QWidget* view = open(url);
    // On the layer's background, in place of a page.
    EXPECT_NE(UnknownAddressPage::in(view), nullptr) << url;
    EXPECT_FALSE(StubSubPageRecord::wikiList) << url;
  }
  // Still 3 (chooser, monsters, quests): no unanswered address prepared a delegate.
  EXPECT_EQ(told.size(), 3U);
}

TEST_F(UrlNav, WikiHistoryAndFocus) {
  start();
  // Ids 0 to 30 are 31 entries, so with a cap of 30 id=0 drops out; revisiting id=5 moves it to
  // the back instead of adding a copy, which is why the front is id=1 and not id=2.
  for (int i = 0; i < 31; ++i) Nav::navigate("app://enddrawer/detail/itemdata?id=" + std::to_string(i));
  Nav::navigate(std::string("app://enddrawer/detail/itemdata?id=5"));
  ASSERT_EQ(data->wikiHistory.size(), 30U);
  EXPECT_EQ(data->wikiHistory.front(), "app://enddrawer/detail/itemdata?id=1");
  EXPECT_EQ(data->wikiHistory.back(), "app://enddrawer/detail/itemdata?id=5");
  Nav::navigate(std::string("app://home/x"));  // only end-drawer addresses are history
  EXPECT_EQ(data->wikiHistory.back(), "app://enddrawer/detail/itemdata?id=5");

  auto* page = dynamic_cast<StubPage*>(shownFor("home", "app://home/x"));
  ASSERT_NE(page, nullptr);
  // The open end drawer holds the keyboard: a field under it gets it once the drawer has closed.
  AppOp::drawerContext()->closeEndDrawer();
  // Waits until the overlay holds no entries, so the drawer no longer holds the keyboard before
  // the field asks for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return root()->overlay()->entries().empty(); }, 3000));
  page->field()->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->field()->hasFocus(); }, 2000));
  // Switching to the me tab must take the keyboard away from the field on the home page.
  Nav::navigate(std::string("app://me/y"));
  EXPECT_FALSE(page->field()->hasFocus());
  EXPECT_EQ(QApplication::focusWidget() == page->field(), false);
}

}  // namespace
