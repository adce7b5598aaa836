// Every text the program paints reads on what it is painted on: the program, offline over the
// installed default data set, shows the pages a player reaches (each stack's pages, the account
// dialog signed out and signed in, the developer page) and every dialog and sheet it opens (opened
// as the program opens them: through their routes, or through the program's own dialog calls) at
// 1280 × 800 and 700 wide, and every text run on the window is measured, as the window shows it,
// against what lies under it (the probe of support/text_contrast.h). So the pairs come from what
// the views paint, whatever colour role or literal made them: a new text or a new fill on these
// pages and dialogs is measured without being listed.
//
// Text needs 4.5:1, the WCAG bar for body text. A few pairs whose two colours are both the look's
// own (the look has no text colour that reads better there) are kept at 3:1; each is named below,
// and is kept only over what it was designed for (most over the light pictures of the pages). An
// outlined text reads against its outline, and a text a box shows smaller is measured where the box
// shows it. A page a player reaches, or a dialog the program opens, that is not among the places
// below joins them.
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <functional>

#include "app/program/program_services.h"
#include "app/views/register_views.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/service/dizezo.h"
#include "domain/account/account_texts.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/sample_builds.h"
#include "features/pages/account/account_dialog_setup.h"
#include "features/pages/account/account_service_dialogs.h"
#include "features/pages/account/frosted_backdrop.h"
#include "features/pages/account/login_page.h"
#include "features/pages/drawer/developer_dialogs.h"
#include "features/pages/home/lang_select.h"
#include "features/pages/home/webview/webview_dialogs.h"
#include "support/offline_program.h"
#include "support/pointer_input.h"
#include "support/text_contrast.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/shared_dialog_group_selector.h"
#include "ui/game/widgets/gear/dialog_weapontree.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/back_button_handler.h"
#include "ui/shell/nav.h"
#include "ui/shell/notify.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/shell_fixture.h"
#include "ui/shell/ui_idle.h"
#include "ui/shell/view_registry.h"

namespace {

using text_contrast::PaintedText;
using text_contrast::ratio;

// Where a place is reached: an address of the program, or a step of the test's own.
struct Place {
  std::string what;
  std::function<void()> open;
  const char* shows;  // the object the place shows once it is open
};

// A pair of the look's own colours kept at 3:1: the ink, over the light pictures of the pages and
// the drawer, or over any fill.
struct KeptPair {
  const char* what;
  QColor ink;
  bool overLightOnly = true;
};

class PaintedTextContrast : public ShellFixture {
 public:
  // The places: the pages, and the dialogs and sheets.
  std::vector<Place> pagePlaces();
  std::vector<Place> dialogPlaces();

 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    preferences->setString("il", "en");
    preferences->setString("dl", "en");
    preferences->setBool("app_language_selected", true);
    // The dialogs, the quit question at the root and the kit's floating views, as the program
    // installs them; the start-up's notices stay recorded.
    installDialogLayer();
    registerProgramViews();
    installOfflineProgram(preferences);
    ShellUi::install(ui);
    installAccountDialog();
    Notify::exitProcess = [](int) {};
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
    Notify::exitProcess = nullptr;
    Notify::installBackFallback = nullptr;
    BackButtonHandler::resetFallback();
  }

  // The page at `url`, once its stack shows it.
  void go(const std::string& url) {
    Nav::navigate(url);
    const std::string host = ParsedUri::make(url).host;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          PageNavigator* stack = root()->registry()->getNavigator(host);
          return stack && stack->currentPage() && stack->currentPage()->url == url;
        },
        5000))
        << url;
  }
  Place address(const std::string& url, const char* shows) {
    return {url, [this, url] { go(url); }, shows};
  }

  // The detail page of the first row of `table`.
  Place detail(const std::string& table) {
    const DataTD* rows = ConfigManager::getTable(table + ".td");
    if (rows == nullptr || rows->size() == 0) return {table + ": no rows", [table] { FAIL() << table; }, ""};
    return address("app://enddrawer/detail/" + table + "?id=" + tdValueToString((*rows)[0].id()),
                   "pageWikiDetail");
  }

  // The shown object called `name` on the window (the newest of them), once there is one.
  QWidget* shown(const char* name) const {
    QWidget* found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible()) found = w;
          return found != nullptr;
        },
        5000);
    return found;
  }
  // Taps the shown object called `name`.
  void tapShown(const char* name) {
    QWidget* target = shown(name);
    ASSERT_NE(target, nullptr) << name << " not shown";
    ASSERT_TRUE(UiIdle::waitUntilIdle(window));
    tap(target);
  }

  void checkPlaces(int width, std::vector<Place> (PaintedTextContrast::*placesOf)(), bool closeEach);

  bool askingToDiscard_ = false;  // the question before unsaved changes are dropped is open

  LoginPage* accountDialog() const { return root()->overlay()->findChild<LoginPage*>(); }
  // Opens the account dialog and waits for its frosted picture of the window under it.
  void showAccountDialog() {
    Dizezo::showLogin(window);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return accountDialog() && !accountDialog()->backdrop()->blurred().isNull(); }, 5000));
  }
  void signIn() {
    UserBaseInfo info;
    info.nickName = "Hunter";
    info.email = "hunter@example.com";
    info.binds = {1};
    Dizezo::userInfo = info;
    Dizezo::accessToken = "token";
    Dizezo::ptid = 10001;
  }
  // The back action, as the platform gives the Escape key to the window.
  void escape() {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(window->windowHandle(), &key);
    }
  }
  // Closes every dialog, sheet and drawer on the window with the back action, the newest first (a
  // drawer goes back through its pages before it closes).
  void closeOverlays() {
    OverlayLayer* layer = root()->overlay();
    for (int backs = 0; backs < 8 && !layer->entries().empty(); ++backs) {
      escape();
      ASSERT_TRUE(UiIdle::waitUntilIdle(window));
    }
    ASSERT_TRUE(layer->entries().empty()) << layer->entries().size() << " left after the back actions";
  }

  // Whether the place's object is on the window, shown.
  bool placeShown(const char* name) const {
    for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(name)))
      if (w->isVisible()) return true;
    return false;
  }
};

std::vector<Place> PaintedTextContrast::pagePlaces() {
  return {
      address("app://home/", "homeTabBar"),
      address("app://build/", "tabBuild"),
      address("app://build/searcher", "pageBuildSearcher"),
      // An address no page answers: the notice in its place.
      address("app://build/nowhere", "unknownAddressText"),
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
      address("app://sub/nowhere", "unknownAddressText"),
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
      address("app://enddrawer/detail/nowhere?id=1", "unknownAddressText"),
      address("app://drawer/nowhere", "unknownAddressText"),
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
         signIn();
         ASSERT_TRUE(QTest::qWaitFor([this] { return accountDialog() == nullptr; }, 3000));
         showAccountDialog();
       },
       "logout"},
  };
}

// Every dialog and sheet the program opens, through its route where a tap opens it, else through
// the program's own call; each over the page it is opened from where it has one, and alone on the
// window (the one before is closed first).
std::vector<Place> PaintedTextContrast::dialogPlaces() {
  const auto tr = [](const char* key, const char* def) {
    return QString::fromStdString(Local::tr(key, {.def = def}));
  };
  return {
      {"the quit question, the back action at the root",
       [this] {
         go("app://home/");
         escape();
       },
       "confirmDialog"},
      {"the notice of a failed request",
       [tr] {
         dialogs::showNotify(tr("loc_common_network_connection_failed", "无法连接网络"),
                             tr("loc_common_network_connection_failed_msg", "请检查网络连接是否正常"));
       },
       "confirmDialog"},
      {"the question before unsaved changes are dropped",
       [this] {
         dialogs::askToDiscardChanges(window, askingToDiscard_);
       },
       "confirmDialog"},
      {"the first start's language list, the current language marked",
       [this] {
         AppPersist::write("app_language_selected", false);
         lang_select::showLangSelect(window);
       },
       "selectionDialog"},
      {"the skill list's group selector",
       [this] {
         go("app://wiki/list/skillcommondata");
         tapShown("listGroupTitle");
       },
       "groupSelector"},
      // The program's own selector marks no group; the dialog can mark one, in the selection colour.
      {"the group selector with a group marked",
       [] {
         AppOp::showDialogWidget(
             new SharedDialogGroupSelector(1, {"Weapon skills", "Armour skills", "Set skills"}), {});
       },
       "groupSelector"},
      {"a list's filters",
       [this] {
         go("app://wiki/list/monsters");
         tapShown("listFilterButton");
       },
       "dialogFilters"},
      {"the build's notes",
       [this] {
         go("app://sub/edit/build");
         tapShown("descriptionBox");
       },
       "multilineDialog"},
      {"the save dialog, the name typed and selected",
       [this] {
         go("app://sub/edit/build");
         tapShown("buildNameBar");
         auto* field = qobject_cast<QLineEdit*>(shown("buildNameField"));
         ASSERT_NE(field, nullptr);
         QTest::keyClicks(field, "Great sword build");
         QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
         ASSERT_TRUE(field->hasSelectedText());
       },
       "saveBuildDialog"},
      {"the share dialog",
       [this] {
         go("app://sub/edit/build");
         ViewRegistry::showDialogShare(SampleBuilds::full(), true);
       },
       "shareDialog"},
      {"the weapon tree", [] { dialog_weapontree::showWeaponTree(3, {}); }, "weaponTreeDialog"},
      {"the results' sort",
       [this] {
         go("app://build/searchresults");
         tapShown("sortButton");
       },
       "sortDialog"},
      {"the results' filter",
       [this] {
         go("app://build/searchresults");
         tapShown("filterButton");
       },
       "resultFilterDialog"},
      {"the app language sheet",
       [this] {
         go("app://drawer/settings");
         tapShown("appLanguageRow");
       },
       "languageSheet"},
      {"the data language sheet",
       [this] {
         go("app://drawer/settings");
         tapShown("dataLanguageRow");
       },
       "languageSheet"},
      {"the developer page's colour test", [] { developer_dialogs::showColorTest(); }, "colorTestDialog"},
      {"the developer page's theme colours", [] { developer_dialogs::showThemeColors(); },
       "themeColorsDialog"},
      {"the developer page's colour picker",
       [] { developer_dialogs::showColorPicker(1, SharedColor::primaryColorActive); }, "colorPickerDialog"},
      {"an event page's permission request",
       [] { webview_dialogs::askPermission(WebViewPermissionKind::camera, [](auto) {}); },
       "webviewPermissionDialog"},
      {"an event page's link into the program",
       [] { webview_dialogs::askOpenInProgram("app://wiki/", [](bool) {}); }, "webviewOpenInProgramDialog"},
      {"an event page's error",
       [] {
         webview_dialogs::showError({"0x80070002", "The web view could not start."});
       },
       "webviewErrorDialog"},
      {"the sign-up's e-mail confirmation",
       [this] {
         showAccountDialog();
         account_dialogs::showChoiceDialog(accountDialog(), AccountTexts::emailConfirm("hunter@example.com"));
       },
       "ok"},
      {"the sign-up's notice",
       [this] {
         showAccountDialog();
         account_dialogs::showNotifyDialog(accountDialog(), AccountTexts::emailValidationSent());
       },
       "ok"},
      {"the sign-out question",
       [this] {
         signIn();
         showAccountDialog();
         tap(accountDialog()->control("logout"));
       },
       "cancel"},
      {"the account deletion, the word typed",
       [this] {
         signIn();
         showAccountDialog();
         tap(accountDialog()->control("deleteAccount"));
         auto* word = qobject_cast<QLineEdit*>(shown("deleteAccountWord"));
         ASSERT_NE(word, nullptr);
         QTest::keyClicks(word, "DELETEACCOUNT");
       },
       "deleteAccountDialog"},
  };
}

// Every place `placesOf` gives at `width` × 800, each text run against its bar; with `closeEach`,
// what a place opened over the window is closed before the next one.
void PaintedTextContrast::checkPlaces(int width, std::vector<Place> (PaintedTextContrast::*placesOf)(),
                                      bool closeEach) {
  start();
  // The offscreen screen is 800 × 600, and the start-up keeps the window inside it: the window
  // takes the width asked for once placed.
  window->resize(width, 800);
  settle();
  // Made once the data set is loaded (detail pages name its rows).
  const std::vector<Place> places = (this->*placesOf)();
  const std::vector<KeptPair> kept = {
      {"a drawer row's crimson title where the drawer's picture is darkest (4.4:1)",
       SharedColor::primaryColorActive},
      {"the weapon-skill warning, red 900, on the page (4.3:1)", palette::skillWarning},
      {"the account page's brown text on its frosted glass over the open drawer's shade (4.2:1)",
       palette::accountPageText},
      {"the artian editor's grey of an element or roll of one part, on its brown outline (4.3:1)",
       palette::artianPlain, false},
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
        if ((onLight || !k.overLightOnly) && run.ink == k.ink) keptPair = &k;
      const double bar = keptPair ? 3.0 : 4.5;
      EXPECT_GE(run.ratio, bar) << "\"" << run.text.toStdString() << "\" in "
                                << run.ink.name(QColor::HexArgb).toStdString() << " on "
                                << run.fill.name().toStdString() << " at " << run.box.x() << ","
                                << run.box.y() << ", painted by " << run.painter.toStdString()
                                << (keptPair ? std::string(", kept: ") + keptPair->what : std::string());
    }
    if (closeEach) closeOverlays();
    if (HasFatalFailure()) return;
  }
}

TEST_F(PaintedTextContrast, EveryTextReadsOnWhatItIsPaintedOnAWideWindow) {
  checkPlaces(1280, &PaintedTextContrast::pagePlaces, false);
}

TEST_F(PaintedTextContrast, EveryTextReadsOnWhatItIsPaintedOnANarrowWindow) {
  checkPlaces(700, &PaintedTextContrast::pagePlaces, false);
}

TEST_F(PaintedTextContrast, EveryDialogsTextReadsOnItsPanelOnAWideWindow) {
  checkPlaces(1280, &PaintedTextContrast::dialogPlaces, true);
}

TEST_F(PaintedTextContrast, EveryDialogsTextReadsOnItsPanelOnANarrowWindow) {
  checkPlaces(700, &PaintedTextContrast::dialogPlaces, true);
}

}  // namespace
