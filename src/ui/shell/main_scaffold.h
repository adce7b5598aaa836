// The main scaffold: the background picture, the root layer with the main tabs and the sub-page
// layer above it; it opens and closes the main drawer and the end drawer on the overlay layer.
//
// Drawers open only by URL navigation (never by dragging from an edge) and their page stack is
// discarded when they close, so each opening starts at the drawer's first page.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include "base/flow/flow_state.h"
#include "ui/shell/refreshable.h"

class DrawerEntry;
class OverlayLayer;
class RootPage;
class SubPage;

class MainScaffold : public QWidget, public Refreshable {
  Q_OBJECT

 public:
  MainScaffold(OverlayLayer* overlay, QWidget* parent = nullptr);
  ~MainScaffold() override;

  void openDrawer();
  void openEndDrawer();
  void closeDrawer();
  void closeEndDrawer();
  bool isDrawerOpen() const;
  bool isEndDrawerOpen() const;
  // The open drawers' entries, or nullptr.
  DrawerEntry* drawer() const;
  DrawerEntry* endDrawer() const;

  RootPage* rootPage() const { return rootPage_; }
  SubPage* subPage() const { return subPage_; }

  // Refreshes the root layer and the sub-page layer.
  void refresh() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  DrawerEntry* openSide(bool end);

  QPointer<OverlayLayer> overlay_;
  QWidget* background_;
  RootPage* rootPage_;
  SubPage* subPage_;
  QPointer<DrawerEntry> drawer_;
  QPointer<DrawerEntry> endDrawer_;
  FlowSubscription subDepthSub_;
  bool rootRefreshQueued_ = false;
};
