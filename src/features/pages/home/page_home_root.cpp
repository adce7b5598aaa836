/*
 * Hosts the home page: a tab bar over a stack holding the news grid, in a pull-to-refresh scroll
 * area, and a tab for the activity web view. News comes from NewsCache, and a page fetches only
 * when claimFetch grants it. Every reply goes into the cache and then to the grid of every live
 * page, so several pages stay in step. The page that asked also ends its pull-to-refresh state and
 * offers the language selection. A process-wide fetch counter feeds a UiIdle busy check, and the
 * grid gets the window's width class and width on construction, show and resize.
 */
#include "features/pages/home/page_home_root.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "base/sdk/service/dizezo.h"
#include "build_settings.h"
#include "domain/gamedata/local.h"
#include "domain/pages/home/news_cache.h"
#include "features/pages/home/home_tab_bar.h"
#include "features/pages/home/lang_select.h"
#include "features/pages/home/news_grid.h"
#include "features/pages/home/webview/client_webview_windows.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/nav.h"
#include "ui/shell/responsive_host.h"
#include "ui/shell/ui_idle.h"

namespace {

QString localised(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

// News fetches under way (the snapshot tool waits for them).
int& fetchesInFlight() {
  static int count = 0;
  return count;
}

// Every home page alive: a reply one of them asked for updates the others' grids too.
std::vector<PageHomeRoot*>& livePages() {
  // Pages add themselves in the constructor and remove themselves in the destructor, so the list
  // holds only live pointers.
  static std::vector<PageHomeRoot*> pages;
  return pages;
}

QStringList tabLabels() {
  return {localised("loc_qyrn_news", "新闻"), localised("loc_qyrn_activity_quests", "活动任务")};
}

QString pageTitle() {
  return localised("loc_common_news", "新闻资讯");
}

PullToRefresh::Options pullOptions() {
  PullToRefresh::Options o;
  // The five texts go in this order: drag, release, syncing, succeeded, failed.
  o.texts = {localised("loc_common_data_drag_to_refresh", "下拉同步数据"),
             localised("loc_common_data_release_to_refresh", "释放后同步数据"),
             localised("loc_common_data_is_syncing", "正在同步数据.."),
             localised("loc_common_data_sync_succeed", "数据同步成功"),
             localised("loc_common_data_sync_failed", "数据同步失败")};
  o.textStyle = AppTheme::cur().caption;
  o.iconColor = SharedColor::primaryColor;
  return o;
}

}  // namespace

PageHomeRoot::PageHomeRoot(QWidget* parent) : QWidget(parent) {
  setObjectName("pageHomeRoot");
  // Registered first, so this page is among those a reply updates.
  livePages().push_back(this);
  // When no fetch is claimed, the showNews call at the end shows the cache as it stands.
  if (NewsCache::claimFetch()) fetchNews(this);

  auto* area = new QWidget();
  area->setObjectName("homeTabArea");
  auto* column = new QVBoxLayout(area);
  kit_detail::flush(column);
  tabBar_ = new HomeTabBar(tabLabels(), area);
  connect(tabBar_, &HomeTabBar::tapped, this, &PageHomeRoot::tapTab);
  column->addWidget(tabBar_);

  pages_ = new QStackedWidget(area);
  scroll_ = new QScrollArea();
  scroll_->setObjectName("newsScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  // The keyboard scrolls the news as it moves the grid's current card: one Tab stop for both.
  scroll_->setFocusPolicy(Qt::NoFocus);
  // Opening a card navigates by the item's id; the detail page is not handed the item here.
  grid_ = new NewsGrid([this](const NewsDetail& news) { onViewNewsDetail(news); });
  scroll_->setWidget(grid_);
  ThemedScrollBars::apply(scroll_);
  // The pull-to-refresh wraps the scroll area, and it is the wrapper that goes into the stack.
  pull_ = new PullToRefresh(scroll_, pullOptions());
  // A pull fetches every time, without asking claimFetch.
  connect(pull_, &PullToRefresh::refreshRequested, this, [this] { fetchNews(this); });
  pages_->addWidget(pull_);
  eventHolder_ = new QWidget();
  eventHolder_->setObjectName("eventQuestTab");
  auto* holder = new QVBoxLayout(eventHolder_);
  kit_detail::noMargins(holder);
  pages_->addWidget(eventHolder_);
  column->addWidget(pages_, 1);

  frame_ = new SharedPage(pageTitle(), area, nullptr, this);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame_);
  // Runs before showNews, so the first cards are built with the right width class and tiers.
  followWindow();
  showNews();
}

PageHomeRoot::~PageHomeRoot() {
  // Leaves the list so that later replies no longer reach this page.
  std::erase(livePages(), this);
}

QString PageHomeRoot::getActQuestsUrl() {
  const std::string configured(build_settings::eventQuestUrl);
  // The table's entry wins; the build setting is only its default.
  return QString::fromStdString(Local::tr("loc_qyrn_activity_quest_webpage_url", {.def = configured}));
}

void PageHomeRoot::fetchNews(QPointer<PageHomeRoot> page) {
  // The busy check is registered once per process, on the first fetch.
  static const bool waited = [] {
    UiIdle::addBusyCheck([] { return fetchesInFlight() > 0; });
    return true;
  }();
  (void)waited;
  ++fetchesInFlight();
  // finish runs however the fetch ends. It takes the count down, stores the reply (nullopt for a
  // failure) in the cache, refreshes the other live pages, and tells the asking page if it still
  // exists.
  const auto finish = [page](const std::optional<NewsCache::List>& items) {
    --fetchesInFlight();
    NewsCache::applyReply(items);
    for (PageHomeRoot* other : livePages()) {
      // Other pages only redraw; the asking page does that and more in onFetchNews.
      if (other != page) other->showNews();
    }
    // A page deleted while waiting reads as null in the QPointer and is skipped.
    if (page) page->onFetchNews(items.has_value());
  };
  Dizezo::fetchNews()
      .then(qApp,
            [finish](const std::optional<ResponseFetchNews>& reply) {
              // An empty reply is passed on as nullopt, the same as a failure.
              finish(reply ? std::optional<NewsCache::List>(reply->news) : std::nullopt);
            })
      .onFailed(qApp, [finish](const std::exception& e) {
        // A reply that does not decode counts as none.
        Dizezo::log().warning(std::string("news: ") + e.what());
        finish(std::nullopt);
      });
}

void PageHomeRoot::onFetchNews(bool succeeded) {
  if (succeeded) {
    pull_->refreshCompleted();
  } else {
    pull_->refreshFailed();
  }
  showNews();
  // The language selection is offered after every reply this page asked for, whether it succeeded
  // or failed.
  lang_select::showLangSelect(this);
}

void PageHomeRoot::showNews() {
  // With nothing cached yet, the grid gets an empty list, which clears it.
  static const NewsCache::List none;
  const std::optional<NewsCache::List>& news = NewsCache::news();
  grid_->setNews(news ? *news : none);
}

void PageHomeRoot::tapTab(int index) {
  tabBar_->setCurrent(index);
  pages_->setCurrentIndex(index);
  // Only the activity tab, index 1, has more to do.
  if (index != 1) return;
  if (!eventQuests_) {
    // Made on first sight: the web view's start loads the address, so this tap reloads nothing.
    eventQuests_ = new ClientWebviewWindows(getActQuestsUrl(), eventHolder_);
    eventHolder_->layout()->addWidget(eventQuests_);
    return;
  }
  // Later taps on the tab reload its address.
  refreshEventQuests();
}

int PageHomeRoot::currentTab() const {
  return pages_->currentIndex();
}

void PageHomeRoot::refreshEventQuests() {
  ClientWebviewWindows::reload(getActQuestsUrl());
}

void PageHomeRoot::onViewNewsDetail(const NewsDetail& news) {
  // The detail page finds its item through this address, by id.
  Nav::navigate("app://home/news/detail?id=" + std::to_string(news.id));
}

void PageHomeRoot::refresh() {
  // Like the constructor: a fetch only when claimed, and the cache is shown either way.
  if (NewsCache::claimFetch()) fetchNews(this);
  showNews();
  // The web view, once made, is given the address again, since the table's entry may have changed.
  if (eventQuests_) eventQuests_->setUrl(getActQuestsUrl());
  // The texts too: a refresh after the tables changed shows them in the new language at once.
  frame_->setTitle(pageTitle());
  tabBar_->setLabels(tabLabels());
  frame_->refresh();
}

void PageHomeRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  followWindow();
}

void PageHomeRoot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  followWindow();
}

void PageHomeRoot::followWindow() {
  // Columns follow the window's width class, picture heights the window's width.
  const QWidget* top = window();
  // Pictures follow the window's width, not this page's; setWindow returns early when nothing
  // changed.
  grid_->setWindow(static_cast<int>(ResponsiveHost::sizeClassFor(this)), top ? top->width() : width());
}

#include "moc_page_home_root.cpp"
