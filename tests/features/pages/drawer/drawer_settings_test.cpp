// The drawer's settings page in the running shell: the three language sheets with their purges,
// restarts and news-cache states, the downloads before the restarts (and the data set the restart
// then starts on), the back-button side and keeping the window on top.
#include <QtCore/QCoreApplication>

#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/formats/container_writer.h"
#include "domain/gamedata/localization_keys.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "domain/pages/home/first_run_languages.h"
#include "drawer_fixture.h"
#include "features/pages/drawer/language_sheet.h"
#include "features/pages/drawer/page_drawer_setting.h"
#include "features/pages/home/lang_select.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/controls_check_box.h"
#include "ui/shell/root_host.h"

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

// Out of the service's reach, an interface-language change cannot fetch the set for the new
// languages: whatever was chosen, the sets are purged and the restart starts on the installed one.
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

// Every start loads the data set as the program does (taking a complete downloaded set into use
// first) and runs its own update check; each download notes the restart count it ran under and
// answers before the test looks.
class ProgramDataBackend : public ServiceUpdateBackend {
 public:
  std::vector<int> downloadRestarts;
  // Shared with the answers, which may come after a failed test let this backend go.
  std::shared_ptr<int> unanswered = std::make_shared<int>(0);
  QFuture<void> initializeData() override { return Dizezo::initializeData(); }
  QFuture<bool> downloadConfigs() override {
    downloadRestarts.push_back(RootHost::current()->restarts());
    ++*unanswered;
    return ServiceUpdateBackend::downloadConfigs().then(qApp, [unanswered = unanswered](bool ok) {
      --*unanswered;
      return ok;
    });
  }
};

// The installed data set, and the service serving a newer one (one file changed) for download.
class DrawerSettingsDataSet : public DrawerSettings {
 protected:
  static constexpr int kNewerMinor = 8;
  void SetUp() override {
    DrawerSettings::SetUp();
    program = std::make_shared<ProgramDataBackend>();
    service = program;
    backend = program;
    StartupBackend::install(program);
    AssetBundle::setInstalledRoot(
        AssetBundle::locateBeside(QCoreApplication::applicationDirPath().toStdString()));
  }
  void TearDown() override {
    DrawerSettings::TearDown();
    AssetBundle::setInstalledRoot({});
  }
  // The installed files as they are, and the notes script changed in the newer minor version.
  void serveNewerSet() {
    const fs::path installed = AssetBundle::installed()->root() / "assets" / "data";
    const fs::path served = folder / "served";
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& entry : fs::recursive_directory_iterator(installed)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().lexically_relative(installed).generic_string();
      if (name == "bundle.bd" || name == "bundle_version.bd") continue;
      const fs::path target = served / name;
      fs::create_directories(target.parent_path());
      int minor = 1;
      if (name == "ht-scripts/notes.bd") {
        const std::vector<std::uint8_t> bytes = ContainerWriter::write(".ht", "-- Notes of the newer set.\n");
        std::ofstream(target, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
        minor = kNewerMinor;
      } else {
        fs::copy_file(entry.path(), target);
      }
      const std::string md5 = ConfigManager::getMd5(target);
      list.push_back({{"originFile", name}, {"saltedFile", md5 + ".bd"}, {"md5", md5}, {"minorVersion", minor}});
    }
    ASSERT_GT(list.size(), 100u);
    nlohmann::ordered_json version = {
        {"url", "unused"}, {"majorVersion", 12}, {"clientVersion", ""}, {"files", list}};
    std::ofstream(served / "version") << version.dump();
    options.dataFolder = served.string();
  }
  // Runs `restart` and waits for the new tree, loaded, whose own update check has answered.
  bool restartsOnceAndChecks(const std::function<void()>& restart) {
    const int before = RootHost::current()->restarts();
    restart();
    const bool checked = waitUntil(
        [&] {
          const int now = RootHost::current()->restarts();
          return now > before && !GlobalState::instance().loading.value && *program->unanswered == 0 &&
                 std::count(program->downloadRestarts.begin(), program->downloadRestarts.end(), now) > 0;
        },
        30000);
    settle();
    EXPECT_EQ(RootHost::current()->restarts(), before + 1);
    return checked;
  }

  std::shared_ptr<ProgramDataBackend> program;
};

// With the newer set in use, an interface-language change fetches and downloads the set for the
// new languages while the set in use stays, then restarts once onto it: not onto the older
// installed set, whose own update check would download the newer set again and ask for a second
// restart ("[需重启] 12.7 (12.8)" and the drawer button's badge).
TEST_F(DrawerSettingsDataSet, InterfaceLanguageRestartsOnceOntoTheDownloadedSet) {
  serveNewerSet();
  startDrawer();
  // The newer set downloaded and taken into use through the drawer's data row.
  go("app://drawer/");
  tapRow("dataVersionRow");
  ASSERT_TRUE(waitUntil([] { return Notify::restartNeeded; }, 30000));
  settle();  // the row rebuilt in its restart-needed state, whose tap restarts
  ASSERT_TRUE(restartsOnceAndChecks([&] { tapRow("dataVersionRow"); }));
  ASSERT_EQ(ConfigManager::dataSetInUse, DataPathType::STABLE);
  ASSERT_EQ(ConfigManager::dataVersion, kNewerMinor);
  ASSERT_FALSE(Notify::restartNeeded);

  const struct {
    int index;
    bool dataToo;
    const char* appLang;
    const char* dataLang;
  } cases[] = {{1, true, "en", "en"}, {3, false, "jp", "en"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.appLang);
    go("app://drawer/settings");
    ASSERT_TRUE(restartsOnceAndChecks([&] { choose("appLanguageRow", c.index, !c.dataToo); }));
    EXPECT_EQ(stored("il"), c.appLang);
    EXPECT_EQ(stored("dl"), c.dataLang);
    EXPECT_EQ(ConfigManager::inputs.appLang, c.appLang);
    EXPECT_EQ(ConfigManager::inputs.dataLang, c.dataLang);
    EXPECT_EQ(ConfigManager::dataSetInUse, DataPathType::STABLE);
    EXPECT_EQ(ConfigManager::dataVersion, kNewerMinor);
    EXPECT_FALSE(Notify::restartNeeded);
    EXPECT_EQ(SharedPage::updateCount(), 0);
    EXPECT_FALSE(NewsCache::news().has_value());
    go("app://drawer/");
    EXPECT_EQ(row("dataVersionRow")->value().toStdString(), "12." + std::to_string(kNewerMinor));
    EXPECT_EQ(row("dataVersionRow")->badge(), nullptr);
  }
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
