// Every text the program paints reads on what it is painted on: the program, offline over the
// installed default data set, shows the pages a player reaches (each stack's pages, the account
// dialog signed out and signed in, the developer page) at 1280 × 800 and 700 wide, and every text
// run on the window is measured, as the window shows it, against what lies under it (the probe of
// support/text_contrast.h). So the pairs come from what the views paint, whatever colour role or
// literal made them: a new text or a new fill on these pages is measured without being listed.
//
// Text needs 4.5:1, the WCAG bar for body text. A few pairs whose two colours are both the look's
// own (the look has no text colour that reads better there) are kept at 3:1; each is named below,
// and is kept only over the light pictures it was designed for. A page a player reaches that is not
// among the places below joins them.
#include <QtWidgets/QApplication>

#include <functional>

#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/asset_image_ref.h"
#include "features/pages/account/account_dialog_setup.h"
#include "features/pages/account/frosted_backdrop.h"
#include "features/pages/account/login_page.h"
#include "support/offline_program.h"
#include "support/pointer_input.h"
#include "support/text_contrast.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_root.h"
#include "ui/shell/nav.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/ui_idle.h"

namespace {

using text_contrast::PaintedText;
using text_contrast::ratio;

// Where a place is reached: an address of the program, or a step of the test's own.
struct Place {
  std::string what;
  std::function<void()> open;
  const char* shows;  // the object the place shows once it is open
};

// A pair of the look's own colours kept at 3:1 on the light pictures of the pages and the drawer.
struct KeptPair {
  const char* what;
  QColor ink;
};

class PaintedTextContrast : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    preferences->setString("il", "en");
    preferences->setString("dl", "en");
    preferences->setBool("app_language_selected", true);
    registerProgramViews();
    installOfflineProgram(preferences);
    ShellUi::install(ui);
    installAccountDialog();
  }

  void TearDown() override {
    Dizezo::loginDialog = nullptr;
    Dizezo::devMode = false;
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    Dizezo::userInfo.reset();
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    ShellFixture::TearDown();
  }

  // The page at `url`, once its stack shows it.
  Place address(const std::string& url, const char* shows) {
    return {url,
            [this, url] {
              Nav::navigate(url);
              const std::string host = ParsedUri::make(url).host;
              ASSERT_TRUE(QTest::qWaitFor(
                  [&] {
                    PageNavigator* stack = root()->registry()->getNavigator(host);
                    return stack && stack->currentPage() && stack->currentPage()->url == url;
                  },
                  5000));
            },
            shows};
  }

  // The detail page of the first row of `table`.
  Place detail(const std::string& table) {
    const DataTD* rows = ConfigManager::getTable(table + ".td");
    if (rows == nullptr || rows->size() == 0) return {table + ": no rows", [table] { FAIL() << table; }, ""};
    return address("app://enddrawer/detail/" + table + "?id=" + tdValueToString((*rows)[0].id()),
                   "pageWikiDetail");
  }

  void checkEveryPlace(int width);

  LoginPage* accountDialog() const { return root()->overlay()->findChild<LoginPage*>(); }
  // Opens the account dialog and waits for its frosted picture of the window under it.
  void showAccountDialog() {
    Dizezo::showLogin(window);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return accountDialog() && !accountDialog()->backdrop()->blurred().isNull(); }, 5000));
  }

  // Whether the place's object is on the window, shown.
  bool placeShown(const char* name) const {
    for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(name)))
      if (w->isVisible()) return true;
    return false;
  }
};

// Every place at `width` × 800, each text run against its bar.
void PaintedTextContrast::checkEveryPlace(int width) {
  start();
  // The offscreen screen is 800 × 600, and the start-up keeps the window inside it: the window
  // takes the width asked for once placed.
  window->resize(width, 800);
  settle();
  const std::vector<KeptPair> kept = {
      {"a drawer row's crimson title where the drawer's picture is darkest (4.4:1)",
       SharedColor::primaryColorActive},
      {"the weapon-skill warning, red 900, on the page (4.3:1)", palette::skillWarning},
      {"the account page's brown text on its frosted glass over the open drawer's shade (4.2:1)",
       palette::accountPageText},
  };
  const std::vector<Place> places = {
      address("app://home/", "homeTabBar"),
      address("app://build/", "tabBuild"),
      address("app://build/searcher", "pageBuildSearcher"),
      address("app://wiki/", "pageWikiRoot"),
      address("app://wiki/list/monsters", "listSearchBar"),
      address("app://wiki/list/weapons", "listSearchBar"),
      address("app://wiki/list/itemdata", "listSearchBar"),
      address("app://wiki/list/quests", "listSearchBar"),
      address("app://me/", "tabMe"),
      address("app://sub/edit/build", "buildDescription"),
      address("app://sub/edit/talisman", "pageSubEditTalisman"),
      address("app://sub/artian_weapon", "pageEditArtianWeapon"),
      address("app://sub/my_stars", "pageSubStars"),
      address("app://enddrawer/meals", "mealTabs"),
      address("app://enddrawer/support_ship", "indexedScrollList"),
      detail("monsters"),
      detail("itemdata"),
      detail("skillcommondata"),
      detail("armordata"),
      detail("quests"),
      detail("maps"),
      // A weapon whose affinity is above its base: the value in the colour that says so.
      address("app://enddrawer/detail/weapons?id=50331797", "affinity"),
      address("app://drawer/", "pageDrawerRoot"),
      address("app://drawer/settings", "pageDrawerSetting"),
      address("app://drawer/about", "pageDrawerAbout"),
      address("app://drawer/special_thanks", "pageDrawerSpecialThanks"),
      {"the developer page, its gate open",
       [] {
         Dizezo::devMode = true;
         Nav::navigate(std::string("app://drawer/dev"));
       },
       "colorTestRow"},
      {"the account dialog, signed out", [this] { showAccountDialog(); }, "signIn"},
      {"the account dialog, signed in",
       [this] {
         tap(accountDialog()->closeButton());
         UserBaseInfo info;
         info.nickName = "Hunter";
         info.email = "hunter@example.com";
         info.binds = {1};
         Dizezo::userInfo = info;
         Dizezo::accessToken = "token";
         Dizezo::ptid = 10001;
         ASSERT_TRUE(QTest::qWaitFor([this] { return accountDialog() == nullptr; }, 3000));
         showAccountDialog();
       },
       "logout"},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    place.open();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return placeShown(place.shows); }, 5000))
        << place.shows << " not shown";
    // Drawers slid in, pages placed, pictures arrived.
    ASSERT_TRUE(UiIdle::waitUntilIdle(window));
    const std::vector<PaintedText> runs = text_contrast::paintedTexts(window);
    EXPECT_FALSE(runs.empty());
    for (const PaintedText& run : runs) {
      const bool onLight = ratio(run.fill, Qt::black) >= 10;
      const KeptPair* keptPair = nullptr;
      for (const KeptPair& k : kept)
        if (onLight && run.ink == k.ink) keptPair = &k;
      const double bar = keptPair ? 3.0 : 4.5;
      EXPECT_GE(run.ratio, bar) << "\"" << run.text.toStdString() << "\" in "
                                << run.ink.name(QColor::HexArgb).toStdString() << " on "
                                << run.fill.name().toStdString() << " at " << run.box.x() << ","
                                << run.box.y() << ", painted by " << run.painter.toStdString()
                                << (keptPair ? std::string(", kept: ") + keptPair->what : std::string());
    }
  }
}

TEST_F(PaintedTextContrast, EveryTextReadsOnWhatItIsPaintedOnAWideWindow) {
  checkEveryPlace(1280);
}

TEST_F(PaintedTextContrast, EveryTextReadsOnWhatItIsPaintedOnANarrowWindow) {
  checkEveryPlace(700);
}

}  // namespace
