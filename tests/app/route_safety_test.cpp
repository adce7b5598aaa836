// No address ends the program: every stack's routes, over the program's own modules and the
// installed default data set, with missing, wrong-typed and unknown parameters and unknown
// tables. An address no page answers, and a page whose build throws, shows on every stack a page
// that says so in the user's language, with a back button that leads back.
//
// A page stack that gains routes adds its paths to kRoutes below, so they are tried here too, and
// its unknown paths to kUnknownPatterns.
#include <QtWidgets/QApplication>

#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/parsed_uri.h"
#include "domain/gamedata/asset_image_ref.h"
#include "support/console_capture.h"
#include "support/offline_program.h"
#include "support/pointer_input.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/sub_page.h"

namespace {

struct StackRoutes {
  const char* host;
  std::vector<const char*> paths;  // path and query after "app://" + host
};

// What each stack answers, and what is wrong about each address tried: missing and wrong-typed
// parameters, unknown tables, contexts and pages.
const std::vector<StackRoutes> kRoutes = {
    {"sub",
     {"",
      "/",
      "/choose",
      "/choose/build",
      "/choose/build/weapons",
      "/choose/build/weapons/longsword?highlight=abc",
      "/choose/my/accessorydata?highlight=",
      "/choose/simulator/skills?keyword=%zz&skillSlots=x,y",
      "/choose/nobody/monsters",
      "/choose/build/no_such_table",
      "/choose/../monsters",
      "/list",
      "/list/monsters",
      "/list/monsters/extra?size=big&highlight=1e99",
      "/list/itemdata",
      "/list/quests?quest_source=-1",
      "/list/no_such_table",
      "/list/%00",
      "/edit",
      "/edit/talisman",
      "/edit/talisman?id=abc&data=garbage",
      "/edit/talisman?id=1&data=1,2,3",
      "/edit/talisman?data=-1,-1,-1,-1,-1,-1,-1,-1,-1,-1",
      "/edit/build?id=x&code=%%%&tid=q&saveas",
      "/edit/build?code=",
      "/edit/armors?id=1",
      "/my_stars",
      "/artian_weapon",
      "/artian_weapon?editbuild=zz&artians=-1&weaponId=99999999999999999999&fixweapon=",
      "/nothing/here?x=1"}},
    {"home", {"/", "/news", "/news?id=abc", "/nothing"}},
    {"build",
     {"/", "/searcher", "/searcher?x=1", "/searchextra", "/searchresults", "/searchresults?page=x", "/choose",
      "/choose/build", "/choose/build/weapons/longsword?highlight=abc", "/choose/nobody/monsters",
      "/choose/build/no_such_table", "/choose/../monsters", "/nothing"}},
    {"wiki",
     {"/", "/list", "/list/monsters?size=2", "/list/monsters?size=abc", "/list/quests?quest_source=x",
      "/list/no_such", "/list/weapons", "/list/weapons/xyz", "/list/monsters/itemdata?keyword=%zz",
      "/nothing"}},
    {"me", {"/", "/my", "/nothing?x"}},
    {"drawer", {"/", "/settings", "/about", "/special_thanks", "/dev", "/settings/x?y=%zz", "/nothing"}},
    {"enddrawer",
     {"/",
      "/detail/monsters?id=abc",
      "/detail/monsters",
      "/detail/itemdata?id=-5",
      "/detail/no_such?id=1",
      "/detail",
      "/detail/customamulet?id=1",
      "/detail/map_markers?id=1",
      "/detail/weapons?id=99999999999",
      "/detail/quests?id=0x7fffffffffffffff",
      "/detail/%2e%2e?id=1",
      "/meals",
      "/shop_items?id=abc",
      "/support_ship",
      "/exchange_items?id=-1",
      "/collect_items?id=1e9",
      "/grill_items",
      "/moriver_items",
      "/pugee_items?id=",
      "/nothing"}},
};

// Paths no page answers, per host: "{}" stands for each of kJunk in turn, so every stack is tried
// with unknown first segments, unknown segments after known ones and unknown tables.
const std::vector<std::pair<const char*, std::vector<const char*>>> kUnknownPatterns = {
    {"sub",
     {"/{}", "/{}/list", "/edit/{}", "/edit/{}/build", "/list/{}", "/list/{}/extra?keyword=a",
      "/choose/build/{}", "/choose/{}/monsters", "/choose/simulator/{}"}},
    {"home", {"/{}", "/{}/detail", "/news/{}", "/news/detail/{}?id=1"}},
    {"build",
     {"/{}", "/{}/searcher", "/searcher/{}", "/searchresults/{}", "/choose/build/{}", "/choose/{}/weapons"}},
    {"wiki", {"/{}", "/{}/list", "/list/{}", "/list/{}/monsters"}},
    {"me", {"/{}", "/{}/my", "/my/{}"}},
    {"drawer", {"/{}", "/{}/settings", "/settings/{}", "/about/{}?x=1"}},
    {"enddrawer", {"/{}", "/{}/detail?id=1", "/detail/{}", "/detail/{}?id=1"}},
    {"root", {"/{}", "/{}/x"}},
};
const std::vector<std::string> kJunk = {"nowhere", "%E6%97%A0%E9%A1%B5", "x%20y", "123", "-1", "%00", "a.b",
                                        "UPPER"};

// Addresses no page answers that name something real in the wrong place, or rows that do not exist.
const std::vector<std::string> kUnknownFixed = {"app://sub",
                                                "app://sub/edit/armors?id=1",
                                                "app://sub/edit/armordata?id=1",
                                                "app://sub/choose/build",
                                                "app://home/news/detail/extra",
                                                "app://build/choose",
                                                "app://build/choose/build",
                                                "app://wiki/list",
                                                "app://me/my",
                                                "app://drawer/dev/x",
                                                "app://enddrawer/detail",
                                                "app://enddrawer/detail/monsters?id=999999999",
                                                "app://enddrawer/detail/customamulet?id=1",
                                                "app://enddrawer/detail/map_markers?id=1",
                                                "app://enddrawer/detail/no_such?id=1",
                                                "app://root/settings"};

std::vector<std::string> unknownAddresses() {
  std::vector<std::string> urls;
  for (const auto& [host, patterns] : kUnknownPatterns) {
    for (const std::string pattern : patterns) {
      const std::size_t at = pattern.find("{}");
      for (const std::string& junk : kJunk)
        urls.push_back(std::string("app://") + host + pattern.substr(0, at) + junk + pattern.substr(at + 2));
    }
  }
  urls.insert(urls.end(), kUnknownFixed.begin(), kUnknownFixed.end());
  return urls;
}

bool showsPlaceholder(QWidget* view) {
  return view->objectName() == "placeholder" || view->findChild<QWidget*>("placeholder") != nullptr;
}

QWidget* unknownPageIn(QWidget* view) {
  return view->objectName() == "unknownAddressPage" ? view : view->findChild<QWidget*>("unknownAddressPage");
}

class RouteSafety : public ShellFixture {
 protected:
  void installProgram() {
    registerProgramViews();
    installOfflineProgram(preferences);
    ShellUi::install(ui);
  }

  void TearDown() override {
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    ShellFixture::TearDown();
  }

  // The view the named stack shows once its current page is `url`, or null.
  QWidget* shownFor(const std::string& name, const std::string& url) {
    PageNavigator* stack = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          stack = root()->registry()->getNavigator(name);
          return stack && stack->currentPage() && stack->currentPage()->url == url;
        },
        3000);
    if (!stack || !stack->currentPage() || stack->currentPage()->url != url) return nullptr;
    return stack->viewOf(*stack->currentPage());
  }
};

TEST_F(RouteSafety, EveryRouteOfEveryStackShowsAPageOrSaysThereIsNone) {
  installProgram();
  start();
  for (const StackRoutes& stack : kRoutes) {
    for (const char* path : stack.paths) {
      const std::string url = std::string("app://") + stack.host + path;
      SCOPED_TRACE(url);
      Nav::navigate(url);
      QWidget* view = shownFor(stack.host, url);
      ASSERT_NE(view, nullptr);
      settle(2);
      EXPECT_FALSE(showsPlaceholder(view));
      if (std::string(stack.host) == "sub" && std::string(path) != "/") {
        // The sub layer shows either a routed page in its responsive host or the unknown page.
        bool routed = false;
        for (QObject* child : view->children()) routed = routed || qobject_cast<ResponsiveHost*>(child);
        EXPECT_TRUE(routed != (unknownPageIn(view) != nullptr));
      }
    }
  }
}

// Many addresses no page answers, made per stack: each shows the unknown-address page in the
// user's language (English here) with its address, never the placeholder, and its back button
// leads back: to the page before on a tab, the root layer and the main drawer; out of the sub-page
// layer and the end drawer, which it entered.
TEST_F(RouteSafety, EveryUnknownAddressSaysSoAndLeadsBack) {
  preferences->setString("il", "en");
  preferences->setString("dl", "en");
  installProgram();
  start();
  MainScaffold* scaffold = AppOp::drawerContext();
  ASSERT_NE(scaffold, nullptr);
  const std::vector<std::string> urls = unknownAddresses();
  ASSERT_GT(urls.size(), 300u);
  int unknownShown = 0;
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    const std::string host = ParsedUri::make(url).host;
    PageNavigator* before = root()->registry()->getNavigator(host);
    const std::string previous = before && before->currentPage() && host != "enddrawer" && host != "sub"
                                     ? before->currentPage()->url
                                     : "/";
    Nav::navigate(url);
    QWidget* view = shownFor(host, url);
    ASSERT_NE(view, nullptr);
    settle(2);
    EXPECT_FALSE(showsPlaceholder(view));
    QWidget* page = unknownPageIn(view);
    if (page == nullptr) {
      ADD_FAILURE() << "no unknown-address page";
      continue;
    }
    ++unknownShown;
    auto* title = page->findChild<AutoSizeText*>("unknownAddressTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Page not found");
    auto* back = page->findChild<QWidget*>("unknownAddressBack");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return back->isVisible(); }, 2000));
    tap(back);
    PageNavigator* stack = root()->registry()->getNavigator(host);
    if (host == "sub") {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !stack->currentPage(); }, 2000));
      EXPECT_EQ(GlobalState::instance().subDepth.value, 0);
    } else if (host == "enddrawer") {
      EXPECT_TRUE(QTest::qWaitFor([&] { return !scaffold->isEndDrawerOpen(); }, 2000));
    } else {
      EXPECT_TRUE(QTest::qWaitFor(
          [&] { return stack->currentPage() && stack->currentPage()->url == previous; }, 2000))
          << (stack->currentPage() ? stack->currentPage()->url : "none");
    }
  }
  EXPECT_EQ(unknownShown, static_cast<int>(urls.size()));
}

// A page whose builder throws, on a stack of its own: the unknown-address page shows, the failure
// is logged SEVERE with the address, and the stack goes on working.
TEST_F(RouteSafety, AThrowingPageBuildSaysThereIsNoPage) {
  testApp<QApplication>();
  PageNavigatorController registry;
  PageNavigator stack(
      "trial",
      [](PageNavigator& s, const PageNavigationData& page) -> QWidget* {
        new QWidget(&s);  // left behind by the failing build
        if (page.url.find("bad") != std::string::npos) throw std::logic_error("no delegate");
        return new QWidget(&s);
      },
      {}, &registry);
  LogLines log;
  const auto childCount = [&] { return stack.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(); };
  const qsizetype before = childCount();
  stack.push("app://trial/bad?x=1");
  ASSERT_NE(stack.currentPage(), nullptr);
  EXPECT_NE(unknownPageIn(stack.viewOf(*stack.currentPage())), nullptr);
  // The page came in, the failed build's leftover went (the first page stays built).
  EXPECT_EQ(childCount(), before + 1);
  const bool logged = std::any_of(log.records.begin(), log.records.end(), [](const std::string& r) {
    return r.rfind("SEVERE", 0) == 0 && r.find("app://trial/bad?x=1") != std::string::npos &&
           r.find("no delegate") != std::string::npos;
  });
  EXPECT_TRUE(logged);
  stack.push("app://trial/good");
  settle();
  EXPECT_EQ(unknownPageIn(stack.viewOf(*stack.currentPage())), nullptr);
}

}  // namespace
