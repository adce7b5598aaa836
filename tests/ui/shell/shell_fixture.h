// A whole shell in the test process: the window, the view tree and the start-up, offscreen,
// over fake data, a fake backend and recorded notices, with per-user folders in a scratch folder
// and in-memory stores.
#pragma once

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>

#include <memory>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/memory_credential_store.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"
#include "shell_fakes.h"
#include "support/qt_app.h"
#include "support/scratch_folder.h"
#include "support/settle.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/global_state.h"
#include "ui/shell/hot_keys.h"
#include "ui/shell/init.h"
#include "ui/shell/main_window.h"
#include "ui/shell/root_host.h"
#include "ui/shell/view_registry.h"
#include "ui/stubs/register_stubs.h"
#include "ui/stubs/stub_sub_pages.h"

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp<QApplication>();
    installQtFlowDispatcher();
    GlobalState::resetForTests();
    Init::resetForTests();
    ViewRegistry::prepareListDelegate = nullptr;
    registerStubViews();
    StubSubPageRecord::clear();
    data = std::make_shared<FakeShellData>();
    backend = std::make_shared<FakeBackend>();
    ui = std::make_shared<RecordingUi>();
    ShellData::install(data);
    StartupBackend::install(backend);
    ShellUi::install(ui);
    folder = freshTestFolder();
    ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(folder));
    preferences = std::make_shared<MemoryPreferencesStore>();
    Dizezo::setPreferencesStore(preferences);
    Dizezo::setCredentialStore(std::make_shared<MemoryCredentialStore>());
  }

  void TearDown() override {
    delete window;
    window = nullptr;
    HotKeys::unregisterAll();
    settle();
    // No request may still be connecting when the test process exits.
    tav_requests::shutdown();
    Dizezo::requestError = nullptr;
    Dizezo::loginStatus = nullptr;
  }

  // Starts the shell and waits until the tabs left the loading state.
  void start(QSize size = {1280, 800}) {
    window = run(RunOptions{size, true});
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitFor([] { return !GlobalState::instance().loading.value; }, 10000));
    settle();
  }

  AppRoot* root() const { return AppOp::context(); }

  std::shared_ptr<FakeShellData> data;
  std::shared_ptr<FakeBackend> backend;
  std::shared_ptr<RecordingUi> ui;
  std::shared_ptr<MemoryPreferencesStore> preferences;
  std::filesystem::path folder;
  MainWindow* window = nullptr;
};
