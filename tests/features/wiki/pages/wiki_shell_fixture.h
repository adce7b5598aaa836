// The whole program's shell with the wiki's views, offscreen, over the installed default data set:
// the program's start-up and services (offline, in-memory stores), the dialog layer for toasts and
// back keys, and helpers to reach the end drawer and the wiki tab.
#pragma once

#include <QtWidgets/QApplication>

#include "app/program/program_services.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/persist.h"
#include "domain/wiki/lists/list_delegate.h"
#include "features/wiki/lists/page/wiki_list_route.h"
#include "features/wiki/pages/detail/page_wiki_detail.h"
#include "features/wiki/pages/detail/sub_drawer.h"
#include "features/wiki/pages/wiki_views.h"
#include "support/offline_program.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/responsive_host.h"

class WikiShellFixture : public DialogFixture {
 protected:
  void TearDown() override {
    DialogFixture::TearDown();
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    AppPersist::clearRegistry();
    persist::sp = nullptr;
  }

  // Starts the program's shell with the wiki's views, its service hosts on a closed port.
  void startProgram(QSize size = {1280, 800}) {
    installOfflineProgram(preferences);
    registerWikiViews();
    registerListPages();
    ShellUi::install(ui);
    start(size);
  }

  MainScaffold* scaffold() const { return AppOp::drawerContext(); }
  bool drawerOpen() const { return scaffold() && scaffold()->isEndDrawerOpen(); }
  PageNavigator* stack(const std::string& name) const { return root()->registry()->getNavigator(name); }
  PageNavigator* drawerStack() const { return drawerOpen() ? stack("enddrawer") : nullptr; }

  // The page the named stack shows, inside its panel and responsive host.
  QWidget* shownIn(const std::string& name) const {
    PageNavigator* s = stack(name);
    if (!s || !s->currentPage()) return nullptr;
    QWidget* view = s->viewOf(*s->currentPage());
    if (!view) return nullptr;
    auto* host = qobject_cast<ResponsiveHost*>(view);
    if (!host) host = view->findChild<ResponsiveHost*>();
    return host ? host->page() : view;
  }
  PageWikiDetail* shownDetail() const { return qobject_cast<PageWikiDetail*>(shownIn("enddrawer")); }

  // Navigates and waits until the host's stack shows the address.
  void go(const std::string& url) {
    Nav::navigate(url);
    const std::string host = url.substr(6, url.find('/', 6) - 6);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      PageNavigator* s = stack(host);
      return s && s->currentPage() && s->currentPage()->url == url;
    })) << url;
    settle();
  }
  // Runs the back action, as Escape does, and lets it take effect.
  // Taps the header of the shown detail page's group captioned `caption` and waits for the rebuild.
  void toggleGroup(const QString& caption) {
    for (AutoSizeText* text : shownDetail()->body()->findChildren<AutoSizeText*>("caption")) {
      if (text->text() != caption) continue;
      for (QWidget* up = text->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* well = qobject_cast<InkWell*>(up)) {
          const int builds = shownDetail()->buildCount();
          tap(well);
          ASSERT_TRUE(QTest::qWaitFor([&] { return shownDetail()->buildCount() > builds; }));
          settle();
          return;
        }
      }
    }
    FAIL() << "no group " << caption.toStdString();
  }
  void back() {
    escape();
    settle();
  }
  // Waits until the end drawer has closed (its slide ended).
  bool drawerClosed() {
    return QTest::qWaitFor([&] { return scaffold() && scaffold()->endDrawer() == nullptr; });
  }

  // The id of the first row of a table (for "weapons", of the long-sword table).
  static std::int64_t firstId(std::string_view table) {
    const TableRows& rows = Cache::getTableRows(table == "weapons" ? std::string_view("longsword") : table);
    if (rows.empty()) return 0;
    return std::get<std::int64_t>(rows.front()->id());
  }
  // The ids of a table's rows in its list page's order (for "weapons", of one weapon type's table).
  static std::vector<std::int64_t> listOrder(std::string_view table, std::string_view rowsOf) {
    const TableRows& rows = Cache::getTableRows(rowsOf);
    ListRows ordered;
    for (const DataTDRow* row : rows) ordered.emplace_back(*row);
    std::dynamic_pointer_cast<ListDelegate>(Cache::getListDelegate(table))->organize(ordered);
    std::vector<std::int64_t> ids;
    for (const EntryRow& row : ordered) ids.push_back(row.id());
    return ids;
  }
  static std::string detailUrl(std::string_view table, std::int64_t id) {
    return "app://enddrawer/detail/" + std::string(table) + "?id=" + std::to_string(id);
  }
};
