// The main-tab host: the four tab pages (home, build, wiki, me) over a black bottom bar with
// their buttons and badges.
//
// Tabs change only by the bar or by URL navigation. Each tab page shows a progress indicator
// while the data loads; its view is built the first time the tab is shown after that and then
// kept, so its page stack and everything on it survive tab changes and refreshes.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>
#include <string>

#include "ui/shell/refreshable.h"

class FlowWidget;
class QLabel;
class TabController;
class TabPage;
class TabButton;

// The index of the selected main tab (0 when no root exists).
int currentMainTab();
// Selects a main tab at once, without animation.
void switchMainTab(int index);

// The page stack name of each main tab.
inline constexpr std::array<const char*, 4> kMainTabNames = {"home", "build", "wiki", "me"};

class ScriptRootWidget : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  explicit ScriptRootWidget(QWidget* parent = nullptr);

  // The view of tab `i` (its progress indicator or its page).
  TabPage* tabPageBuilder(int i) const { return pages_[i]; }
  TabButton* tabButton(int i) const { return buttons_[i]; }
  // What a tap on tab `i` of the bar does.
  void tapTab(int i);

  void refresh() override;

 private:
  void showSelected();
  TabButton* createTabButton(int i, const QString& icon, QWidget* badge);

  QPointer<TabController> tabs_;
  std::array<TabPage*, 4> pages_{};
  std::array<TabButton*, 4> buttons_{};
  QWidget* bar_ = nullptr;
  FlowWidget* meBadge_ = nullptr;
};

// One tab page: a progress indicator while loading, else the tab's view, built on first display.
class TabPage : public QWidget, public Refreshable {
 public:
  using ViewBuilder = std::function<QWidget*(QWidget* parent)>;
  TabPage(int index, ViewBuilder builder, QWidget* parent = nullptr);

  // The tab's view once built, else nullptr.
  QWidget* view() const { return view_; }
  bool showsProgress() const;
  // Shows what the loading flag asks for; builds the view when the tab is selected.
  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int index_;
  ViewBuilder builder_;
  QWidget* progress_;
  QPointer<QWidget> view_;
};

// One item of the bottom bar: icon, label and an optional badge beside the icon's top right.
class TabButton : public QWidget {
  Q_OBJECT

 public:
  TabButton(const QString& iconFile, QWidget* badge, QWidget* parent = nullptr);
  void setLabel(const QString& text) {
    label_ = text;
    update();
  }
  const QString& label() const { return label_; }
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  QWidget* badge() const { return badge_; }

 Q_SIGNALS:
  void tapped();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRect iconRect() const;

  QPixmap icon_;
  QString label_;
  bool selected_ = false;
  QWidget* badge_;
};
