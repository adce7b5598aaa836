// No address ends the program: every stack's routes, over the program's own modules and the
// installed default data set, with missing, wrong-typed and unknown parameters and unknown
// tables; a page whose build throws shows the placeholder on any stack.
//
// A page stack that gains routes adds its paths to kRoutes below, so they are tried here too.
#include <QtWidgets/QApplication>

#include "app/program/program_services.h"
#include "base/sdk/core/config_manager.h"
#include "domain/gamedata/asset_image_ref.h"
#include "features/pages/build/tab_build.h"
#include "features/wiki/pages/wiki_views.h"
#include "support/console_capture.h"
#include "support/offline_program.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/red_placeholder.h"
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

class RouteSafety : public ShellFixture {
 protected:
  void installProgram() {
    registerBuildPages();
    installOfflineProgram(preferences);
    registerWikiViews();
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

TEST_F(RouteSafety, EveryRouteOfEveryStackShowsAPageOrThePlaceholder) {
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
      if (std::string(stack.host) == "sub" && std::string(path) != "/") {
        // The sub layer shows either a routed page in its responsive host or the placeholder.
        // (The placeholder has no meta-object of its own: a plain cast tells it.)
        bool routed = false, placeholder = false;
        for (QObject* child : view->children()) {
          routed = routed || qobject_cast<ResponsiveHost*>(child);
          placeholder = placeholder || dynamic_cast<RedPlaceholder*>(child);
        }
        EXPECT_TRUE(routed != placeholder);
      }
    }
  }
}

// A page whose builder throws, on a stack of its own: the placeholder shows, the failure is
// logged SEVERE with the address, and the stack goes on working.
TEST_F(RouteSafety, AThrowingPageBuildShowsThePlaceholder) {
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
  EXPECT_NE(dynamic_cast<RedPlaceholder*>(stack.viewOf(*stack.currentPage())), nullptr);
  // The placeholder came in, the failed build's leftover went (the first page stays built).
  EXPECT_EQ(childCount(), before + 1);
  const bool logged = std::any_of(log.records.begin(), log.records.end(), [](const std::string& r) {
    return r.rfind("SEVERE", 0) == 0 && r.find("app://trial/bad?x=1") != std::string::npos &&
           r.find("no delegate") != std::string::npos;
  });
  EXPECT_TRUE(logged);
  stack.push("app://trial/good");
  settle();
  EXPECT_EQ(dynamic_cast<RedPlaceholder*>(stack.viewOf(*stack.currentPage())), nullptr);
}

}  // namespace
