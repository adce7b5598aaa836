// The whole shell with the real build tab, offscreen, and a search coordinator that only records
// what the pages ask of it. Two set-ups:
// - over fake shell data (routes only: no game data is loaded);
// - over the program's own modules on the installed default data set, offline, with the settings
//   in a JSON file of the test's folder, so that a second store can read back what was saved.
#pragma once

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/program/program_services.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "features/pages/build/extra_skill_widgets.h"
#include "features/pages/build/search_control.h"
#include "features/pages/build/tab_build.h"
#include "support/standin_process.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/shared_dialog_common_selection.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/responsive_host.h"

// Records every start and stop and takes the state a test gives it; each change fires the
// search notifier, as the coordinator does.
class FakeSearch : public SearchControl {
 public:
  BuildSimulatorState current = BuildSimulatorState::Ended;
  int phase = -1;
  std::int64_t progress = 0;
  std::int64_t elapsed = 0;
  std::string error;
  std::vector<WorkerUserSettings> searches;
  std::vector<WorkerUserSettings> extraSearches;
  int resets = 0;

  BuildSimulatorState state() const override { return current; }
  int extraPhase() const override { return phase; }
  std::int64_t extraProgress() const override { return progress; }
  std::int64_t elapsedMilliseconds() const override { return elapsed; }
  std::string lastError() const override { return error; }
  void beginSearch(WorkerUserSettings settings) override {
    searches.push_back(std::move(settings));
    if (!error.empty()) return;  // a failed start keeps Ended
    set(BuildSimulatorState::Working, -1);
  }
  void beginExtraSearch(WorkerUserSettings settings) override {
    extraSearches.push_back(std::move(settings));
    if (!error.empty()) return;
    set(BuildSimulatorState::Working, 0);
  }
  void resetSearch() override {
    ++resets;
    set(BuildSimulatorState::Preparing, phase);
  }
  void set(BuildSimulatorState state, int extraPhase) {
    current = state;
    phase = extraPhase;
    CacheSimulator::instance().simUpdate().rebuild();
  }
};

class BuildFixture : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    registerBuildPages();
    search = std::make_shared<FakeSearch>();
    SearchControl::install(search);
    ExtraSkillWidgets::state() = {};
    CacheSimulator& sim = CacheSimulator::instance();
    sim.searchResults().clear();
    sim.allExtraSkills().clear();
    sim.filterSkills.clear();
    sim.filterResults.clear();
  }

  void TearDown() override {
    DialogFixture::TearDown();
    AppPersist::clearRegistry();
    SearchControl::install(nullptr);
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
  }

  // Starts the program's own start-up on the installed default set, offline or against `service`.
  void startProgram(QSize size = {1280, 800}, StandInProcess* service = nullptr) {
    prefsFile = folder / "preferences.json";
    auto store = std::make_shared<JsonPreferencesStore>(prefsFile);
    // Simplified Chinese texts, as the tests compare them (unless a test picks another
    // `language`), and no first-run language chooser.
    store->setValues({{"il", language}, {"dl", language}, {"app_language_selected", true}});
    openPreferences(store);
    // The registry keeps the values of an earlier test: read this test's store afresh.
    AppPersist::clearRegistry();
    AppPersist::init();
    std::shared_ptr<ProgramStartupBackend> program = installProgramServices();
    ShellUi::install(ui);
    const std::string offline = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
    const std::string login = service ? service->accountHost() : offline;
    const std::string app = service ? service->appHost() : offline;
    program->configFor = [login, app](bool testHost) {
      DizezoConfig config = DizezoConfig::fromBuildSettings(testHost);
      config.loginHost = login;
      config.appHost = app;
      return config;
    };
    start(size);
    ASSERT_TRUE(UserData::current());
  }

  PageNavigator* stack(const char* name) const { return root()->registry()->getNavigator(name); }
  std::string currentUrl(const char* name) const {
    PageNavigator* s = stack(name);
    return s && s->currentPage() ? s->currentPage()->url : std::string();
  }
  // Navigates and waits until the build stack shows the address.
  void go(const std::string& url) {
    Nav::navigate(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return currentUrl("build") == url; }));
    settle();
  }
  // The view the build stack shows now; inside its responsive host when it has one.
  QWidget* shownView() const {
    PageNavigator* s = stack("build");
    return s && s->currentPage() ? s->viewOf(*s->currentPage()) : nullptr;
  }
  template <class T>
  T* shown() const {
    QWidget* view = shownView();
    if (auto* host = qobject_cast<ResponsiveHost*>(view)) view = host->page();
    return dynamic_cast<T*>(view);
  }
  // The saved conditions as a new store reads them from the file.
  SimulatorPreset storedPreset() const {
    EXPECT_TRUE(persist::sp->flush(std::chrono::seconds(10)));
    JsonPreferencesStore reread(prefsFile);
    const auto value = reread.value("app_preset_conditions");
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return SimulatorPreset::fromStoredText(text ? *text : std::string());
  }
  SharedDialogCommonSelection* selectionDialog() {
    return topDialog() ? qobject_cast<SharedDialogCommonSelection*>(topDialog()->view()) : nullptr;
  }

  std::shared_ptr<FakeSearch> search;
  std::filesystem::path prefsFile;
  std::string language = "chs";  // of the texts, when the program starts
};
