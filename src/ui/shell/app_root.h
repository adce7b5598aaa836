// The inner application root: the page-stack registry, the main scaffold with the drawers, and
// the overlay layer above them. It is the global context (AppOp::context) that dialogs, URL
// navigation and restarts start from.
//
// It never rebuilds: refresh-all and the busy flag refresh everything below it in place, once
// per turn of the event loop however many signals fired.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "base/flow/flow_state.h"
#include "ui/shell/refreshable.h"

class MainScaffold;
class OverlayLayer;
class PageNavigatorController;
class TabController;

class AppRoot : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit AppRoot(QWidget* parent = nullptr);
  ~AppRoot() override;

  // The tab controller of the current inner root (`globalTabController`), or nullptr.
  static TabController* globalTabController();

  PageNavigatorController* registry() const { return registry_; }
  MainScaffold* scaffold() const { return scaffold_; }
  OverlayLayer* overlay() const { return overlay_; }
  TabController* tabController() const { return tabs_; }

  // Refreshes every stateful view below, at once.
  void refresh() override;
  // Asks for one refresh on the next turn of the event loop.
  void scheduleRefresh();
  // Refreshes so far (tests).
  int refreshCount() const { return refreshCount_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Qt moves the focus on by itself when the focused control hides (a page closing or
  // rebuilding): the focus stays on the page shown instead of going on to the tab bar's buttons
  // (FocusReturn::lose). Tab and Shift+Tab go on as Qt moves them, but while a sub page covers
  // the main tabs they go round its controls only (FocusReturn::coveringPage), also from a window
  // where no control has the focus.
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  TabController* tabs_;
  PageNavigatorController* registry_;
  MainScaffold* scaffold_;
  OverlayLayer* overlay_;
  FlowSubscription refreshAllSub_;
  FlowSubscription waitingSub_;
  bool refreshQueued_ = false;
  int refreshCount_ = 0;
  QPointer<QWidget> keyWindow_;  // the window whose keys this root watches for Tab
};
