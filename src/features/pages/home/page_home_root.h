// The home page: the maker's news and the game's event quests, two inner tabs switched only by a
// tap on the tab bar (a tap on the event-quest tab reloads it, every time).
//
// The news come from the process-wide cache (NewsCache): the first home page built while it is
// absent fetches them; pulling the list down fetches them again. Every reply this page asked for
// ends its pull, updates the grid and gives the first-run language chooser its chance. A reply
// that comes after its page is gone still fills the cache, and other home pages show it, but
// nothing is offered. Refresh-all re-reads in place: the scroll position, the inner tab and the
// web view stay.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

#include "base/sdk/service/news_detail.h"
#include "ui/shell/refreshable.h"

class ClientWebviewWindows;
class HomeTabBar;
class NewsGrid;
class PullToRefresh;
class QScrollArea;
class QStackedWidget;
class SharedPage;

class PageHomeRoot : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit PageHomeRoot(QWidget* parent = nullptr);
  ~PageHomeRoot() override;

  // The event-quest page's address: the localised "loc_qyrn_activity_quest_webpage_url", by
  // default the configured one.
  static QString getActQuestsUrl();
  // Starts a news fetch. The reply goes to the cache and then, while it lives, to `page`.
  static void fetchNews(QPointer<PageHomeRoot> page);

  // What a tap on inner tab `index` does: 0 shows the news, 1 the event quests (reloading them).
  void tapTab(int index);
  int currentTab() const;
  void refreshEventQuests();
  void onViewNewsDetail(const NewsDetail& news);

  HomeTabBar* tabBar() const { return tabBar_; }
  PullToRefresh* pull() const { return pull_; }
  QScrollArea* newsScroll() const { return scroll_; }
  NewsGrid* grid() const { return grid_; }
  // The event-quest page, made the first time its tab is shown.
  ClientWebviewWindows* eventQuests() const { return eventQuests_; }

  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The reply this page asked for: `succeeded` tells whether one came.
  void onFetchNews(bool succeeded);
  void showNews();
  void followWindow();

  SharedPage* frame_;
  HomeTabBar* tabBar_;
  QStackedWidget* pages_;
  PullToRefresh* pull_;
  QScrollArea* scroll_;
  NewsGrid* grid_;
  QWidget* eventHolder_;
  ClientWebviewWindows* eventQuests_ = nullptr;
};
