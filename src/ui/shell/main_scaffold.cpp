/*
 * Builds the scaffold's three stacked children (the background picture, the root layer and the
 * sub-page layer), sizes all of them to its full rect on each resize, and holds the global
 * scaffold key while it lives. A change of the global sub-page depth queues at most one root-layer
 * refresh through AppOp::postFrame. Drawers are entries inserted into the overlay layer and
 * tracked by guarded pointers, so a drawer deleted elsewhere reads as null and the next open
 * builds a new one.
 */
#include "ui/shell/main_scaffold.h"

#include <QtGui/QResizeEvent>

#include "ui/shell/app_op.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/global_state.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/root_page.h"
#include "ui/shell/sub_page.h"
#include "ui/shell/view_registry.h"

MainScaffold::MainScaffold(OverlayLayer* overlay, QWidget* parent)
    : QWidget(parent),
      overlay_(overlay),
      background_(new CoverPicture(themeBackgroundFile(), this)),
      rootPage_(new RootPage(this)),
      subPage_(new SubPage(this)) {
  setObjectName("scaffold");
  GlobalState::instance().scaffoldKey.attach(this);
  subPage_->raise();
  // The sub-page depth refreshes only the root layer; the sub-page layer stays as it is.
  subDepthSub_ = GlobalState::instance().subDepth.controller().listen([this] {
    // Several changes before the posted call lead to a single refresh; the flag clears before
    // refresh runs, so a change during the refresh queues another.
    if (rootRefreshQueued_) return;
    rootRefreshQueued_ = true;
    AppOp::postFrame(this, [this] {
      rootRefreshQueued_ = false;
      rootPage_->refresh();
    });
  });
}

MainScaffold::~MainScaffold() {
  GlobalState::instance().scaffoldKey.detach(this);
  // The drawers live on the overlay layer, which may outlive this view by a turn.
  if (drawer_) drawer_->deleteLater();
  if (endDrawer_) endDrawer_->deleteLater();
}

DrawerEntry* MainScaffold::openSide(bool end) {
  QPointer<DrawerEntry>& slot = end ? endDrawer_ : drawer_;
  // An open drawer is returned as it is, so opening twice builds no second view.
  if (slot && slot->isOpen()) return slot;
  // Without an overlay nothing opens and the slot is left unchanged.
  if (!overlay_) return nullptr;
  auto* entry = new DrawerEntry(end ? DrawerEntry::Side::End : DrawerEntry::Side::Start);
  // The drawer's view is built inside the entry, under the registry, so its stack registers.
  overlay_->insert(entry);
  const ViewRegistry::ViewFactory& factory = end ? ViewRegistry::subDrawer : ViewRegistry::mainDrawer;
  // A side with no registered factory opens an empty entry.
  QWidget* view = factory ? factory(entry->panel()) : nullptr;
  entry->setView(view);
  entry->open();
  slot = entry;
  return entry;
}

void MainScaffold::openDrawer() {
  openSide(false);
}
void MainScaffold::openEndDrawer() {
  openSide(true);
}

void MainScaffold::closeDrawer() {
  if (drawer_) drawer_->close();
}

void MainScaffold::closeEndDrawer() {
  if (endDrawer_) endDrawer_->close();
}

DrawerEntry* MainScaffold::drawer() const {
  return drawer_;
}
DrawerEntry* MainScaffold::endDrawer() const {
  return endDrawer_;
}

bool MainScaffold::isDrawerOpen() const {
  return drawer_ && drawer_->isOpen();
}
bool MainScaffold::isEndDrawerOpen() const {
  return endDrawer_ && endDrawer_->isOpen();
}

void MainScaffold::refresh() {
  refreshDescendants(this);
}

void MainScaffold::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  background_->setGeometry(rect());
  rootPage_->setGeometry(rect());
  subPage_->setGeometry(rect());
}

#include "moc_main_scaffold.cpp"
