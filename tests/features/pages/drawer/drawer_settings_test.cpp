// The drawer's settings page in the running shell: the three language sheets with their purges,
// restarts and news-cache states, the second language's download, the back-button side and
// keeping the window on top.
#include "domain/gamedata/localization_keys.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "domain/pages/home/first_run_languages.h"
#include "drawer_fixture.h"
#include "features/pages/drawer/language_sheet.h"
#include "features/pages/drawer/page_drawer_setting.h"
#include "features/pages/home/lang_select.h"
#include "ui/kit/controls_check_box.h"

namespace {

namespace fs = std::filesystem;

class DrawerSettings : public DrawerFixture {
 protected:
  // Stored and downloaded data sets, each with a file, for the purges to remove.
  void seedDataSets() {
    for (DataPathType type : {DataPathType::STABLE, DataPathType::DOWNLOAD}) {
      const fs::path folder = ConfigManager::getDataPath(type);
      fs::create_directories(folder);
      std::ofstream(folder / "x.bd") << "x";
    }
  }
  static bool dataSetsPurged() {
    return !fs::exists(ConfigManager::getDataPath(DataPathType::STABLE)) &&
           !fs::exists(ConfigManager::getDataPath(DataPathType::DOWNLOAD));
  }
  LanguageSheet* sheet() const { return root()->overlay()->findChild<LanguageSheet*>(); }
  // Taps the row, then (with the sheet open) the action `index`.
  void choose(const char* rowName, int index, bool keepDataLanguage = false) {
    tapRow(rowName);
    ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
    if (keepDataLanguage) {
      QWidget* toggle = sheet()->findChild<QWidget*>("alsoDataLanguage");
      ASSERT_NE(toggle, nullptr);
      tap(toggle);
      settle();
    }
    tap(sheet()->actions().at(index));
    settle();
  }
  // Waits for a new view tree after `before`.
  bool restartedFrom(AppRoot* before) {
    return waitUntil([&] { return root() && root() != before && !GlobalState::instance().loading.value; });
  }
  std::string stored(const char* key) const { return preferences->getString(key).value_or(""); }
};

TEST_F(DrawerSettings, InterfaceLanguageAlwaysPurgesAndRestarts) {
  startDrawer(false);
  go("app://drawer/settings");
  auto* page = shown<PageDrawerSetting>();
  ASSERT_NE(page, nullptr);
  // Read from the top: app language, data language, second language.
  // Without localisation tables a language shows its key.
  EXPECT_EQ(row("appLanguageRow")->value(), "loc_lang_chs");
  EXPECT_LT(row("appLanguageRow")->mapTo(page, QPoint()).y(),
            row("dataLanguageRow")->mapTo(page, QPoint()).y());
  EXPECT_LT(row("secondDataLanguageRow")->mapTo(page, QPoint()).y(),
            row("alwaysOnTopRow")->mapTo(page, QPoint()).y());

  // The language already set: still purged and restarted, the news absent.
  seedDataSets();
  NewsCache::applyReply(NewsCache::List{});
  GlobalState::instance().subDepth.value = 1;
  AppRoot* before = root();
  choose("appLanguageRow", 0);
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_TRUE(dataSetsPurged());
  EXPECT_EQ(stored("il"), "chs");
  EXPECT_EQ(stored("dl"), "chs");
  EXPECT_FALSE(NewsCache::news().has_value());
  EXPECT_EQ(GlobalState::instance().subDepth.value, 0);
  // A new drawer opens at its menu.
  EXPECT_FALSE(scaffold()->isDrawerOpen());

  // With "also the data language" switched off, only the interface changes; purge and restart
  // all the same.
  go("app://drawer/settings");
  seedDataSets();
  before = root();
  choose("appLanguageRow", 1, true);
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_TRUE(dataSetsPurged());
  EXPECT_EQ(Dizezo::appLang, "en");
  EXPECT_EQ(stored("il"), "en");
  EXPECT_EQ(stored("dl"), "chs");

  // The flag starts on again at the next opening.
  go("app://drawer/settings");
  tapRow("appLanguageRow");
  ASSERT_TRUE(waitUntil([&] { return sheet() != nullptr; }));
  EXPECT_EQ(sheet()->actions().size(), 5u);
  auto* box = sheet()->findChild<SharedCheckBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->value());
  tap(sheet()->cancelButton());
  settle();
  EXPECT_EQ(stored("il"), "en");
}

// Out of the service's reach, a data-language change cannot fetch the new language's set: the sets
// are purged and the restart starts on the installed one.
TEST_F(DrawerSettings, DataLanguageFetchesTheNewsAgain) {
  startDrawer(false);
  go("app://drawer/settings");
  seedDataSets();
  // Fetched before, and empty.
  ASSERT_TRUE(NewsCache::claimFetch());
  NewsCache::applyReply(NewsCache::List{});
  AppRoot* before = root();
  // "fr" is the fifth data language.
  choose("dataLanguageRow", 4);
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_TRUE(dataSetsPurged());
  EXPECT_EQ(stored("dl"), "fr");
  EXPECT_EQ(stored("il"), "chs");
  // Absent: the new home page asks for them again, rather than showing an empty grid with no word
  // of why.
  EXPECT_FALSE(NewsCache::news().has_value());
}

// With the service in reach, the set in use stays until the new language's files are in the
// download set; one restart then takes that set into use (so the version shown is the one the user
// had, and no second restart is asked for), instead of starting on the older installed set and
// downloading the same newer set again.
TEST_F(DrawerSettings, DataLanguageRestartsOnceOnTheDownloadedSet) {
  serve({{"a.bd", "first"}}, 8);
  startDrawer();
  go("app://drawer/settings");
  seedDataSets();
  NewsCache::applyReply(NewsCache::List{});
  AppRoot* before = root();
  choose("dataLanguageRow", 4);  // "fr"
  EXPECT_EQ(stored("dl"), "fr");
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_EQ(service->downloads, 1);
  EXPECT_TRUE(fs::exists(ConfigManager::getDataPath(DataPathType::STABLE) / "x.bd"));  // not purged
  EXPECT_TRUE(fs::exists(ConfigManager::getDataPath(DataPathType::DOWNLOAD) / "a.bd"));
  EXPECT_FALSE(NewsCache::news().has_value());
  EXPECT_FALSE(Notify::restartNeeded);
}

// The first-run chooser offers the thirteen languages of the data sets, the settings' interface
// sheet the five the interface is made in; whatever the first run chose, the settings page then
// shows it as both the interface and the data language.
TEST_F(DrawerSettings, TheSettingsShowTheFirstRunChoice) {
  EXPECT_EQ(first_run_languages::kCodes.size(), 13u);
  EXPECT_EQ(drawer_settings::kAppLanguages.size(), 5u);
  startDrawer(false);
  for (const char* code : {"fr", "es", "ar", "jp"}) {
    SCOPED_TRACE(code);
    preferences->setBool("app_language_selected", false);
    AppRoot* before = root();
    lang_select::applyChoice(first_run_languages::indexOf(code));
    ASSERT_TRUE(restartedFrom(before));
    go("app://drawer/settings");
    const QString name = QString::fromStdString(LocalizationKeys::getLanguageName(code));
    EXPECT_EQ(row("appLanguageRow")->value(), name);
    EXPECT_EQ(row("dataLanguageRow")->value(), name);
    EXPECT_TRUE(preferences->getBool("app_language_selected").value_or(false));
  }
}

TEST_F(DrawerSettings, SecondLanguageRestartsOnlyAfterADownload) {
  // Out of reach: no list, no download set, so no download; the choice stays stored.
  startDrawer(false);
  go("app://drawer/settings");
  seedDataSets();
  fs::remove_all(ConfigManager::getDataPath(DataPathType::DOWNLOAD));
  AppRoot* before = root();
  int refreshes = 0;
  FlowSubscription sub = GlobalState::instance().refreshAll.controller().listen([&] { ++refreshes; });
  choose("secondDataLanguageRow", 3);  // "jp"
  ASSERT_TRUE(waitUntil([&] { return service->downloads == 1 && refreshes > 0; }));
  settle();
  EXPECT_EQ(root(), before);
  EXPECT_EQ(stored("sdl"), "jp");
  EXPECT_TRUE(fs::exists(ConfigManager::getDataPath(DataPathType::STABLE)));  // nothing purged
}

TEST_F(DrawerSettings, SecondLanguageDownloadedRestartsWithTheNewsAbsent) {
  serve({{"a.bd", "first"}}, 3);
  startDrawer();
  go("app://drawer/settings");
  NewsCache::applyReply(NewsCache::List{});
  AppRoot* before = root();
  choose("secondDataLanguageRow", 0);  // "chs", the data language itself: allowed
  ASSERT_TRUE(restartedFrom(before));
  EXPECT_EQ(stored("sdl"), "chs");
  EXPECT_FALSE(NewsCache::news().has_value());
  EXPECT_TRUE(fs::exists(ConfigManager::getDataPath(DataPathType::DOWNLOAD) / "a.bd"));
}

TEST_F(DrawerSettings, BackButtonSideAndAlwaysOnTop) {
  preferences->setInt("user_setting_back_position", 1);
  preferences->setBool("user_setting_always_on_top", true);
  AppPersist::clearRegistry();
  AppPersist::init();
  startDrawer(false);
  // The stored "on top" holds from the start.
  EXPECT_EQ(windowCalls->calls, std::vector<bool>{true});
  go("app://drawer/settings");
  EXPECT_EQ(row("backPositionRow")->value(), QString::fromUtf8("右侧"));
  EXPECT_EQ(row("alwaysOnTopRow")->value(), QString::fromUtf8("是"));

  tapRow("backPositionRow");
  EXPECT_EQ(preferences->getInt("user_setting_back_position"), 0);
  ASSERT_TRUE(waitUntil([&] { return row("backPositionRow")->value() == QString::fromUtf8("左侧"); }));
  tapRow("backPositionRow");
  EXPECT_EQ(preferences->getInt("user_setting_back_position"), 2);

  tapRow("alwaysOnTopRow");
  EXPECT_EQ(windowCalls->calls, (std::vector<bool>{true, false}));
  EXPECT_EQ(preferences->getBool("user_setting_always_on_top"), false);
  ASSERT_TRUE(waitUntil([&] { return row("alwaysOnTopRow")->value() == QString::fromUtf8("否"); }));
}

TEST_F(DrawerSettings, TheProgramWindowKeepsOnTopFromTheStart) {
  WindowController::install(nullptr);
  preferences->setBool("user_setting_always_on_top", true);
  startDrawer(false);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->isVisible());
  WindowController::current().setAlwaysOnTop(false);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
