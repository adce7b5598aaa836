#include "ui/shell/back_button_handler.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "base/sdk/core/logger.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/overlay_route.h"
#include "ui/shell/page_navigator.h"

namespace {

bool noBackAction() {
  return true;
}

bool isEscape(const QEvent* event) {
  return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// The keys that act on their press or their release: the back keys, and the keys that press a
// focused button (a dialog's OK or cancel, say).
bool actsOnWindow(int key) {
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Back:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      return true;
    default:
      return false;
  }
}

// A modal window (a file dialog) blocks the application's window: the keys and buttons that
// still arrive are that dialog's own, and Escape there cancels the dialog as Qt has it do.
bool modalWindowOpen() {
  return QApplication::activeModalWidget() != nullptr;
}

}  // namespace

BackButtonHandler::Callback BackButtonHandler::fallback = &noBackAction;

BackButtonHandler::BackButtonHandler(QWidget* root) : QObject(root) {
  setObjectName("backButtonHandler");
  qApp->installEventFilter(this);
}

BackButtonHandler::~BackButtonHandler() {
  if (qApp) qApp->removeEventFilter(this);
}

void BackButtonHandler::resetFallback() {
  fallback = &noBackAction;
}

BackButtonHandler* BackButtonHandler::of(const QWidget* view) {
  const QWidget* root = nullptr;
  for (const QWidget* w = view; w && !root; w = w->parentWidget()) {
    if (qobject_cast<const AppRoot*>(w)) root = w;
  }
  if (!root) root = AppOp::context();
  return root ? root->findChild<BackButtonHandler*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool BackButtonHandler::onBack() {
  if (const std::optional<bool> handled = BackButtonOverrider::runTopClaim()) return *handled;
  // Copied: the fallback may be replaced while it runs (a restart re-installs it).
  const Callback run = fallback;
  return run ? run() : true;
}

void BackButtonHandler::systemBack() {
  // A pop of the root is refused, and the back action runs instead.
  consolePrint("didPop: false, result: null");
  onBack();
}

std::optional<QString> BackButtonHandler::loggedKeyName(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Escape:
      return QStringLiteral("Escape");
    case Qt::Key_Back:
      return QStringLiteral("Back");
    default:
      return std::nullopt;
  }
}

void BackButtonHandler::logKey(std::string_view what, const QKeyEvent& event) {
  // Only the keys this handler acts on are named. Any other key may be part of something typed
  // (a password while a button has the focus, say), so it leaves no trace, not even its label.
  const std::optional<QString> name = loggedKeyName(event);
  if (!name || !Logger::isLoggable(LogLevel::FINEST)) return;
  Logger::get("keys").finest(std::string(what) + name->toStdString());
}

bool BackButtonHandler::pressedIn(QWindow* window, const QKeyEvent& event) {
  const int key = event.key();
  if (!actsOnWindow(key)) return true;
  const bool press = event.type() == QEvent::KeyPress;
  if (press && !event.isAutoRepeat()) {
    pressedIn_[key] = window;
    return true;
  }
  const auto it = pressedIn_.find(key);
  // Gone (a dialog deleted once closed) or never noted: not this window's.
  const bool here = it != pressedIn_.end() && it->second == window;
  if (!press && !event.isAutoRepeat() && it != pressedIn_.end()) pressedIn_.erase(it);
  return here;
}

bool BackButtonHandler::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      if (modalWindowOpen()) return false;
      // Accepted: no Escape shortcut of Qt's fires (the event becomes a plain key press, eaten
      // below).
      if (isEscape(event)) {
        event->accept();
        return true;
      }
      return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // Noted also in a modal window: the release of a key that closed it arrives at the window
      // behind, which must not take it.
      if (watched->isWindowType() &&
          !pressedIn(static_cast<QWindow*>(watched), *static_cast<const QKeyEvent*>(event))) {
        return true;
      }
      if (modalWindowOpen()) return false;
      // A key event reaches the window first, then each widget it propagates to: each key is
      // seen once, at the window.
      if (!watched->isWindowType()) return isEscape(event);
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool press = event->type() == QEvent::KeyPress;
      if (key->isAutoRepeat()) {
        if (press) logKey("Key repeat: ", *key);
        return key->key() == Qt::Key_Escape;
      }
      logKey(press ? "Key down: " : "Key up: ", *key);
      if (!press && key->key() == Qt::Key_Escape) onBack();
      if (!press && key->key() == Qt::Key_Back) systemBack();
      return key->key() == Qt::Key_Escape;
    }
    case QEvent::MouseButtonRelease: {
      if (!watched->isWindowType() || modalWindowOpen()) return false;
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::BackButton) return false;
      systemBack();
      return true;
    }
    default:
      return false;
  }
}

OverlayRoute* OverlayRoute::around(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* route = dynamic_cast<OverlayRoute*>(const_cast<QWidget*>(w))) return route;
  }
  return nullptr;
}

bool AppOp::fireBackButton(const QWidget* context) {
  BackButtonHandler* handler = BackButtonHandler::of(context);
  return handler ? handler->onBack() : false;
}

void AppOp::goBack(const QWidget* context) {
  PageNavigator* stack = PageNavigator::of(context);
  const int index = stack ? stack->index() : 0;
  if (index > 1) {
    stack->pop(false);
    return;
  }
  for (const QWidget* w = context; w; w = w->parentWidget()) {
    if (auto* drawer = qobject_cast<DrawerEntry*>(const_cast<QWidget*>(w))) {
      if (drawer->isOpen()) drawer->close();
      return;
    }
    if (auto* route = dynamic_cast<OverlayRoute*>(const_cast<QWidget*>(w))) {
      route->popRoute();
      return;
    }
  }
}

#include "moc_back_button_handler.cpp"
