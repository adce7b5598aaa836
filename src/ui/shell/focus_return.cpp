#include "ui/shell/focus_return.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

#include "ui/kit/key_activation.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/root_page.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/sub_page.h"
#include "ui/shell/tab_controller.h"

namespace {

using FocusReturn::within;

// The control a navigation took the focus from, kept until the end of the event that navigated:
// the view the navigation opens takes it as its opener.
FocusReturn::Opener& leftForNavigation() {
  static FocusReturn::Opener opener;
  return opener;
}
int& navigationCount() {
  static int count = 0;
  return count;
}

bool takesFocus(const QWidget* w) {
  return w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

AppRoot* rootOf(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* root = qobject_cast<AppRoot*>(const_cast<QWidget*>(w))) return root;
  }
  return AppOp::context();
}

QWidget* currentView(const PageNavigator* stack) {
  const PageNavigationData* page = stack ? stack->currentPage() : nullptr;
  return page ? stack->viewOf(*page) : nullptr;
}

bool tabReaches(const QWidget* w) {
  return takesFocus(w) && (w->focusPolicy() & Qt::TabFocus);
}

// The name a control is known by on its page: its own, or that of the nearest view around it
// that holds no other control (a button's face inside its named frame); empty when it has none.
QString controlName(const QWidget* control) {
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    if (w->objectName().isEmpty()) continue;
    if (w == control) return w->objectName();
    const QList<QWidget*> inside = w->findChildren<QWidget*>();
    const bool alone = std::none_of(inside.begin(), inside.end(), [control](const QWidget* other) {
      return other != control && (other->focusPolicy() & Qt::TabFocus);
    });
    return alone ? w->objectName() : QString();
  }
  return {};
}

// The control known by `name` inside `page` that can take the focus, or nullptr.
QWidget* namedControl(const QWidget* page, const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (QWidget* w : page->findChildren<QWidget*>(name)) {
    if (tabReaches(w)) return w;
    if (!w->isVisible()) continue;
    if (QWidget* inside = FocusReturn::firstControl(w)) return inside;
  }
  return nullptr;
}

// Puts the focus on `control`, else on the control known by `name` on the page shown, else, with
// `ring` (the player is on the keyboard), on that page's first control.
void focusOnPage(const QWidget* view, QWidget* control, const QString& name, bool ring) {
  AppRoot* root = rootOf(view);
  QWidget* page = FocusReturn::shownPage(view);
  if (!root || !page) return;
  // A control of a page stack or of the overlay outside the page shown is covered by it; one of
  // the root itself is not.
  const bool shows =
      control && takesFocus(control) &&
      (within(page, control) || (!within(root->scaffold(), control) && !within(root->overlay(), control)));
  QWidget* target = shows ? control : namedControl(page, name);
  if (!target && ring) target = FocusReturn::firstControl(page);
  if (target) target->setFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

}  // namespace

bool FocusReturn::within(const QWidget* scope, const QWidget* w) {
  return scope && w && (w == scope || scope->isAncestorOf(w));
}

QWidget* FocusReturn::focusIn(const QWidget* view) {
  QWidget* window = view->window();
  QWidget* app = QApplication::focusWidget();
  if (app && app->window() == window) return app;
  QWidget* focus = window ? window->focusWidget() : nullptr;
  return focus == window ? nullptr : focus;
}

FocusReturn::Opener FocusReturn::openerOf(QWidget* control) {
  if (!control) return {};
  return {control, controlName(control), KeyActivation::ringShown(control)};
}

FocusReturn::Opener FocusReturn::opener(const QWidget* view) {
  if (QWidget* focus = focusIn(view)) return openerOf(focus);
  return leftForNavigation();
}

void FocusReturn::leaveForNavigation() {
  QWidget* focus = QApplication::focusWidget();
  leftForNavigation() = openerOf(focus);
  // Only the views this navigation opens take it as their opener, not a view opened later on.
  const int count = ++navigationCount();
  QTimer::singleShot(0, qApp, [count] {
    if (count == navigationCount()) leftForNavigation() = {};
  });
  if (focus) focus->clearFocus();
}

QWidget* FocusReturn::shownPage(const QWidget* view) {
  AppRoot* root = rootOf(view);
  if (!root) return nullptr;
  if (QWidget* entry = root->overlay()->keyboardEntry()) return entry;
  MainScaffold* scaffold = root->scaffold();
  if (!scaffold) return nullptr;
  if (SubPage* sub = scaffold->subPage(); sub && sub->isVisible()) {
    QWidget* page = currentView(sub->stack());
    return page ? page : sub;
  }
  QWidget* page = currentView(scaffold->rootPage()->stack());
  if (!page) return nullptr;
  // The main-tab host: the selected tab's page, without the tab bar under it.
  if (auto* tabs = page->findChild<ScriptRootWidget*>()) {
    TabController* controller = root->tabController();
    return tabs->tabPageBuilder(controller ? controller->index() : 0);
  }
  return page;
}

QWidget* FocusReturn::coveringPage(const QWidget* view) {
  AppRoot* root = rootOf(view);
  MainScaffold* scaffold = root ? root->scaffold() : nullptr;
  SubPage* sub = scaffold ? scaffold->subPage() : nullptr;
  if (!sub || !sub->isVisible()) return nullptr;
  QWidget* page = currentView(sub->stack());
  return page ? page : sub;
}

QWidget* FocusReturn::firstControl(const QWidget* page) {
  if (!page) return nullptr;
  for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
    if (page->isAncestorOf(w) && tabReaches(w)) return w;
  }
  return nullptr;
}

void FocusReturn::giveBack(const Opener& opener, const QWidget* view) {
  focusOnPage(view, opener.control, opener.name, opener.ring);
}

bool FocusReturn::isLost(const QWidget* view) {
  const QWidget* focus = focusIn(view);
  return focus && (!focus->isVisible() || !focus->isEnabled());
}

void FocusReturn::lose(QWidget* control) {
  if (!control) return;
  const Opener lost = openerOf(control);
  const QPointer<AppRoot> root(rootOf(control));
  control->clearFocus();
  if (!root) return;
  // Once the page has built what replaces the control, and shown it: a layout shows the controls
  // added to it one turn of the event loop later.
  QTimer::singleShot(0, root, [root, lost] {
    if (!root) return;
    QTimer::singleShot(0, root, [root, lost] {
      if (root && !focusIn(root)) focusOnPage(root, nullptr, lost.name, lost.ring);
    });
  });
}
