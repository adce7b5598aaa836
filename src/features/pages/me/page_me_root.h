// The "me" tab's page: the frame titled "我的" over a bar of three icon tabs, the saved builds, the
// saved talismans and the decoration limits. The tab shown is kept in the per-run page storage, so
// the page opens on it again when it is built anew; pages are made the first time their tab shows.
#pragma once

#include <QtWidgets/QWidget>

#include <array>

#include "ui/shell/refreshable.h"

class CollectionPage;
class MeTabBar;
class QStackedWidget;
class SharedPage;

class PageMeRoot : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  // Where the tab shown is stored.
  static constexpr const char* kStorageKey = "me/MyPageStorage";

  explicit PageMeRoot(QWidget* parent = nullptr);

  MeTabBar* tabBar() const { return tabs_; }
  int currentTab() const;
  void setCurrentTab(int index);
  // The collection page of tab `index` (0 builds, 1 talismans, 2 decorations), made when absent.
  CollectionPage* page(int index);
  SharedPage* frame() const { return frame_; }

  void refresh() override;

 private:
  void show(int index);

  SharedPage* frame_;
  MeTabBar* tabs_;
  QStackedWidget* stack_;
  std::array<CollectionPage*, 3> pages_{};
};
