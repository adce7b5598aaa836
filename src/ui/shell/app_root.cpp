#include "ui/shell/app_root.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>

#include "ui/kit/key_activation.h"
#include "ui/shell/app_op.h"
#include "ui/shell/back_button_handler.h"
#include "ui/shell/focus_return.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/tab_controller.h"

AppRoot::AppRoot(QWidget* parent)
    : QWidget(parent), tabs_(new TabController(4, 0, this)), registry_(new PageNavigatorController(this)) {
  setObjectName("appRoot");
  // The global context exists before anything below is built: views built now may navigate.
  GlobalState::instance().contextKey.attach(this);
  // Built inside the registry, so the page stacks they hold register while they are built.
  overlay_ = new OverlayLayer(registry_);
  scaffold_ = new MainScaffold(overlay_, registry_);
  registry_->addLayer(scaffold_);
  registry_->addLayer(overlay_);
  overlay_->hide();
  // The back action of this root: Escape, the back key and the mouse's back button.
  new BackButtonHandler(this);
  refreshAllSub_ = GlobalState::instance().refreshAll.controller().listen([this] { scheduleRefresh(); });
  waitingSub_ = Init::globalWaiting().controller().listen([this] { scheduleRefresh(); });
}

AppRoot::~AppRoot() {
  GlobalState::instance().contextKey.detach(this);
}

TabController* AppRoot::globalTabController() {
  AppRoot* root = AppOp::context();
  return root ? root->tabs_ : nullptr;
}

void AppRoot::scheduleRefresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  AppOp::postFrame(this, [this] {
    refreshQueued_ = false;
    refresh();
  });
}

void AppRoot::refresh() {
  ++refreshCount_;
  refreshDescendants(this);
}

bool AppRoot::focusNextPrevChild(bool next) {
  if (FocusReturn::isLost(this)) {
    FocusReturn::lose(FocusReturn::focusIn(this));
    return true;
  }
  if (QWidget* page = FocusReturn::coveringPage(this)) {
    KeyActivation::moveFocusWithin(page, next);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void AppRoot::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Without a focused control the window itself takes Tab, and Qt would move the focus to the
  // first control of its chain, covered or not.
  if (keyWindow_ == window() || window() == this) return;
  if (keyWindow_) keyWindow_->removeEventFilter(this);
  keyWindow_ = window();
  keyWindow_->installEventFilter(this);
}

bool AppRoot::eventFilter(QObject* watched, QEvent* event) {
  if (watched == keyWindow_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        !FocusReturn::focusIn(this)) {
      if (QWidget* page = FocusReturn::coveringPage(this)) {
        KeyActivation::moveFocusWithin(page,
                                       key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void AppRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  registry_->setGeometry(rect());
}

#include "moc_app_root.cpp"
// The tab controller is declared in its header alone; its moc code compiles with its owner.
#include "moc_tab_controller.cpp"
