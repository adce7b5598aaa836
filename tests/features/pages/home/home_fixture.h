// The whole shell with the real home tab, offscreen, its news from a stand-in service of its own
// (or from a closed port), the settings registry over the test's preferences, a fake web view, and
// recorded browser launches and in-program navigations.
#pragma once

#include <QtCore/QThread>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local_texts.h"
#include "domain/gamedata/persist.h"
#include "domain/pages/home/news_cache.h"
#include "fake_webview.h"
#include "features/pages/home/news_grid.h"
#include "features/pages/home/page_home_root.h"
#include "features/pages/home/tab_home.h"
#include "features/pages/home/webview/webview_session.h"
#include "support/pointer_input.h"
#include "support/standin_process.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/shared_dialog_common_selection.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/root_host.h"

// In-program navigations are recorded; web addresses go on to the platform's launcher.
class HomeRecordingLinks : public LinkHandler {
 public:
  std::vector<QString> navigated;
  void navigate(const QString& appUrl) override { navigated.push_back(appUrl); }
  void openUrl(const QUrl& url) override { AppOp::openUrl(url.toString(QUrl::FullyEncoded).toStdString()); }
};

class HomeFixture : public DialogFixture {
 protected:
  // The texts read as their keys and default texts, whatever an earlier test loaded.
  LocalTexts noTexts;
  void SetUp() override {
    DialogFixture::SetUp();
    registerHomeViews();
    NewsCache::clear();
    WebViewSession::resetForTests();
    web = std::make_shared<FakeWebViewBackend>();
    WebViewBackend::install(web);
    launcher = std::make_shared<RecordingLauncher>();
    UrlLauncher::install(launcher);
    persist::sp = preferences;
    AppPersist::clearRegistry();
    AppPersist::init();
    // The stand-in's English news: items 41 to 60, the pinned welcome article 41 first.
    preferences->setString("il", "en");
    preferences->setString("dl", "en");
  }

  void TearDown() override {
    DialogFixture::TearDown();
    LinkHandler::install(nullptr);
    UrlLauncher::install(nullptr);
    WebViewBackend::install(nullptr);
    WebViewSession::resetForTests();
    NewsCache::clear();
    AppPersist::clearRegistry();
    persist::sp = nullptr;
    standIn.reset();
  }

  // Starts the shell against a fresh stand-in, or against a closed port when `online` is false.
  void startHome(bool online = true, QSize size = {1280, 800}) {
    std::string host = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
    if (online) {
      standIn = std::make_unique<StandInProcess>();
      ASSERT_TRUE(standIn->running()) << standIn->error();
      host = standIn->accountHost();
    }
    DizezoConfig config = DizezoConfig::fromBuildSettings(false);
    config.loginHost = host;
    config.appHost = standIn ? standIn->appHost() : host;
    backend->config = config;
    start(size);
    links = std::make_shared<HomeRecordingLinks>();
    LinkHandler::install(links);
  }

  PageNavigator* homeStack() const { return root()->registry()->getNavigator("home"); }
  // The page the home stack shows (inside its responsive host).
  QWidget* shownPage() const {
    PageNavigator* stack = homeStack();
    if (!stack || !stack->currentPage()) return nullptr;
    auto* host = qobject_cast<ResponsiveHost*>(stack->viewOf(*stack->currentPage()));
    return host ? host->page() : nullptr;
  }
  template <class T>
  T* shown() const {
    return qobject_cast<T*>(shownPage());
  }
  // Navigates and waits until the home stack shows the address.
  void go(const std::string& url) {
    Nav::navigate(url);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      PageNavigator* stack = homeStack();
      return stack && stack->currentPage() && stack->currentPage()->url == url;
    }));
    settle();
  }
  // Waits until the news reply is in and shown.
  bool newsArrived(std::size_t count = 20) {
    return QTest::qWaitFor([&] {
      auto* page = shown<PageHomeRoot>();
      return NewsCache::news() && NewsCache::news()->size() == count && page &&
             page->grid()->cards().size() == count;
    });
  }
  int fetches() {
    int n = 0;
    for (const auto& r : standIn->requests()) n += r["path"] == "/fetchNews" ? 1 : 0;
    return n;
  }
  SharedDialogCommonSelection* chooser() {
    return topDialog() ? qobject_cast<SharedDialogCommonSelection*>(topDialog()->view()) : nullptr;
  }

  // Drags the news list down by `distance` and lets go, as a mouse would.
  void pull(PageHomeRoot* page, int distance) {
    dragDownAndRelease(page->newsScroll()->viewport(), distance);
  }

  std::unique_ptr<StandInProcess> standIn;
  std::shared_ptr<FakeWebViewBackend> web;
  std::shared_ptr<RecordingLauncher> launcher;
  std::shared_ptr<HomeRecordingLinks> links;
};
