// The list page fixture: the program as it starts (its services, the stub views and the list
// pages) in a window of 1280 × 800 over the installed default data set, with helpers to open an
// address, find the grid and its cards, type and click. Shared by the list page and chooser tests.
#pragma once

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <algorithm>

#include "app/program/program_services.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/memory_credential_store.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/core/rooted_folder_provider.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/idle_saves.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/delegates/items_list_delegate.h"
#include "domain/wiki/lists/delegates/weapons_list_delegate.h"
#include "domain/wiki/lists/general_wiki_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "domain/wiki/lists/skills_list_mix.h"
#include "features/wiki/lists/page/page_wiki_list.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "support/offline_program.h"
#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "support/scratch_folder.h"
#include "support/settle.h"
#include "ui/dialogs/shared_dialog_group_selector.h"
#include "ui/flow/flow_widget.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/frame/shared_page.h"
#include "ui/game/filters/dialog_filters.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/global_state.h"
#include "ui/shell/hot_keys.h"
#include "ui/shell/init.h"
#include "ui/shell/main_window.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/stubs/register_stubs.h"
#include "ui/stubs/stub_sub_pages.h"

// The program as it starts (its services, the stub views and the list pages) in a window of
// 1280 × 800, over the installed data set, with throwaway folders and stores and no service.
class ListPage : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp<QApplication>();
    installQtFlowDispatcher();
    GlobalState::resetForTests();
    Init::resetForTests();
    registerStubViews();
    StubSubPageRecord::clear();
    registerListPages();
    ConfigManager::setFolderProvider(std::make_shared<RootedFolderProvider>(freshTestFolder()));
    preferences = std::make_shared<MemoryPreferencesStore>();
    Dizezo::setCredentialStore(std::make_shared<MemoryCredentialStore>());
    installOfflineProgram(preferences);
    window = run(RunOptions{{1280, 800}, true});
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitFor([] { return !GlobalState::instance().loading.value; }, 20000));
    settle();
  }
  void TearDown() override {
    // A tick in the decoration-limit chooser starts the debounced save: the tests after this one
    // start with none waiting (its spinner on the Me tab would draw in their idle windows).
    idleAllSaves();
    delete window;
    window = nullptr;
    HotKeys::unregisterAll();
    settle();
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    Dizezo::requestError = nullptr;
    Dizezo::loginStatus = nullptr;
  }

  AppRoot* root() const { return AppOp::context(); }

  std::shared_ptr<MemoryPreferencesStore> preferences;
  MainWindow* window = nullptr;

  // The list page the named stack shows once its current page is `url`, or null.
  PageWikiList* open(const std::string& host, const std::string& url) {
    Nav::navigate(url);
    PageWikiList* page = nullptr;
    (void)QTest::qWaitFor(
        [&] {
          PageNavigator* stack = root()->registry()->getNavigator(host);
          if (!stack || !stack->currentPage() || stack->currentPage()->url != url) return false;
          QWidget* view = stack->viewOf(*stack->currentPage());
          page = view ? view->findChild<PageWikiList*>() : nullptr;
          return page != nullptr;
        },
        5000);
    settle(3);
    return page;
  }

  static DynamicGrid* grid(PageWikiList* page) {
    return page->findChild<DynamicGrid*>(QStringLiteral("listGrid"));
  }
  // The card views alive in the grid, with the FlowWidget each sits in.
  static std::vector<FlowWidget*> cards(PageWikiList* page) {
    std::vector<FlowWidget*> out;
    // FlowWidget has no meta-object of its own: a plain cast tells a card from a header.
    for (QWidget* w : grid(page)->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      auto* card = dynamic_cast<FlowWidget*>(w);
      if (card && card->isVisible()) out.push_back(card);
    }
    return out;
  }
  // A tap at the centre of `w` itself, not of a view inside it.
  static void click(QWidget* w) { sendTap(w, w->rect().center()); }
};
