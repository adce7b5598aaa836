#include "ui/kit/key_activation.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// The property focusOnOpen sets on a field.
constexpr const char* kFocusOnOpen = "kitFocusOnOpen";
// The properties of a view that shows its focus itself: that it does, and whether it shows it now.
constexpr const char* kOwnRing = "kitOwnRing";
constexpr const char* kOwnRingShown = "kitOwnRingShown";
// A view gathering the Tab stops of the views inside it, and the focus policy a view inside one
// had before it lost its Tab stop.
constexpr const char* kGathers = "kitGathersTabStops";
constexpr const char* kGatheredPolicy = "kitGatheredPolicy";

// Whether the focus reached a view by the keyboard (or as a dialog's default), so its ring shows;
// not the focus a window hands its first control when it becomes active, nor a click's.
bool keyboardReason(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

// The ring around the control that has the keyboard focus: a line of the active colour around a
// light line, both inside the control's box. The corners are the caller's (kRingRadius by default).
// The light line is as wide as the other: on a control of the active colour (a crimson header, the
// search button) it is the ring that shows.
struct FocusRingStyle {
  qreal outerWidth = 2;
  qreal innerWidth = 2;
};
constexpr FocusRingStyle kFocusRing{};

// The relative luminance of an opaque colour (WCAG 2).
double luminanceOf(const QColor& colour) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
         0.0722 * channel(colour.blueF());
}

// The ring's outer line: the active colour, darkened until its luminance is at most 0.04. Against
// any background one of the two lines then reads at 3:1 or more: the dark one on anything with a
// luminance from 0.22 up (the tan bars, parchment), the light one on anything darker (the black tab
// bar, a crimson button).
QColor outerLine() {
  QColor colour = kit_detail::validOr(SharedColor::primaryColorActive, palette::activeFallback);
  for (int i = 0; i < 24 && luminanceOf(colour) > 0.04; ++i) colour = colour.darker(110);
  return colour;
}

// The shown field inside `scope` that takes the focus when it opens, or null.
QWidget* openingField(const QWidget* scope) {
  for (QWidget* field : scope->findChildren<QWidget*>()) {
    if (field->property(kFocusOnOpen).toBool() && field->isVisible() && field->isEnabled()) return field;
  }
  return nullptr;
}

// The field the nearest view around `view` opens with, or null.
QWidget* openingFieldAround(const QWidget* view) {
  for (const QWidget* scope = view->parentWidget(); scope; scope = scope->parentWidget()) {
    if (QWidget* field = openingField(scope)) return field;
    if (scope->isWindow()) break;
  }
  return nullptr;
}

// The ring drawn over a focused view; it takes no input.
class KeyFocusRing : public QWidget {
 public:
  KeyFocusRing(int radius, QWidget* parent) : QWidget(parent), radius_(radius) {
    setObjectName("keyFocusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }
  // Over the whole of the view it rings, above the view's own children.
  void showOver(const QWidget* view) {
    setGeometry(view->rect());
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    KeyActivation::paintRing(painter, rect(), radius_);
  }

 private:
  int radius_;
};

class KeyActivator : public QObject {
 public:
  KeyActivator(QWidget* view, std::function<void()> activate, int radius)
      : QObject(view), view_(view), activate_(std::move(activate)), ring_(new KeyFocusRing(radius, view)) {
    setObjectName("keyActivator");
    view->setFocusPolicy(Qt::TabFocus);
    view->installEventFilter(this);
  }
  // On, also while the view itself hides (it shows again with the view).
  bool ringShown() const { return !ring_->isHidden(); }
  bool isDefault = false;

  // Runs the tap once the current event is done (it may close the view); one tap per key, also
  // for a second key that comes before the first one's tap has run (the tap opens a dialog, which
  // then takes the keys that follow).
  void trigger() {
    if (pending_ || !view_->isEnabled() || !activate_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      auto activate = activate_;  // the tap may delete the view, and this with it
      activate();
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
        // Only its own keys: not one a control inside it (a level line) left unused.
        if (KeyActivation::focusedIn(view_) != view_) return false;
        event->accept();
        // One tap per key, also for a second key that comes before the first one's tap has run
        // (the tap opens a dialog, which then takes the keys that follow).
        if (!key->isAutoRepeat()) trigger();
        return true;
      }
      case QEvent::FocusIn: {
        // Shown for focus the keyboard moved (and a dialog's default button), not for the focus
        // a window hands its first control when it becomes active.
        if (keyboardReason(static_cast<QFocusEvent*>(event)->reason()) || isDefault) {
          ring_->showOver(view_);
        }
        return false;
      }
      case QEvent::FocusOut:
        ring_->hide();
        return false;
      case QEvent::Resize:
        ring_->setGeometry(view_->rect());
        return false;
      case QEvent::Show:
        if (isDefault) {
          QTimer::singleShot(0, this, [this] {
            if (!view_->isVisible()) return;
            // A field the dialog opens to type into goes before its default button.
            QWidget* field = openingFieldAround(view_);
            (field ? field : view_)->setFocus(Qt::OtherFocusReason);
          });
        }
        return false;
      default:
        return false;
    }
  }

 private:
  QWidget* view_;
  std::function<void()> activate_;
  KeyFocusRing* ring_;
  bool pending_ = false;
};

KeyActivator* activatorOf(const QWidget* view) {
  return view ? view->findChild<KeyActivator*>("keyActivator", Qt::FindDirectChildrenOnly) : nullptr;
}

// The ring of a Tab stop that takes no keys of the kit (a field, a scroll area).
class RingWatcher : public QObject {
 public:
  RingWatcher(QWidget* view, int radius) : QObject(view), view_(view), ring_(new KeyFocusRing(radius, view)) {
    setObjectName("keyRingWatcher");
    view->installEventFilter(this);
  }
  bool ringShown() const { return !ring_->isHidden(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        if (keyboardReason(static_cast<QFocusEvent*>(event)->reason())) {
          ring_->showOver(view_);
        }
        return false;
      case QEvent::FocusOut:
        ring_->hide();
        return false;
      case QEvent::Resize:
        ring_->setGeometry(view_->rect());
        return false;
      default:
        return false;
    }
  }

 private:
  QWidget* view_;
  KeyFocusRing* ring_;
};

RingWatcher* watcherOf(const QWidget* view) {
  return view ? view->findChild<RingWatcher*>("keyRingWatcher", Qt::FindDirectChildrenOnly) : nullptr;
}

// Takes the Tab stops of the views inside a container, but for those it keeps.
class TabGatherer : public QObject {
 public:
  TabGatherer(QWidget* container, std::function<bool(const QWidget*)> keeps)
      : QObject(container), container_(container), keeps_(std::move(keeps)) {
    setObjectName("keyTabGatherer");
    container->setProperty(kGathers, true);
  }

  // The nearest container around `view` decides about it.
  static TabGatherer* around(const QWidget* view) {
    for (const QWidget* up = view->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
      if (up->property(kGathers).toBool())
        return up->findChild<TabGatherer*>("keyTabGatherer", Qt::FindDirectChildrenOnly);
    }
    return nullptr;
  }

  void apply(QWidget* view) const {
    const QVariant saved = view->property(kGatheredPolicy);
    if (keeps_ && keeps_(view)) {
      if (!saved.isValid()) return;
      view->setProperty(kGatheredPolicy, QVariant());
      view->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
      return;
    }
    const Qt::FocusPolicy policy = view->focusPolicy();
    if (saved.isValid() || !(policy & Qt::TabFocus)) return;
    view->setProperty(kGatheredPolicy, static_cast<int>(policy));
    // A click still focuses what a click focused (a field).
    view->setFocusPolicy((policy & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
  }
  void applyAll() const {
    for (QWidget* view : container_->findChildren<QWidget*>()) {
      if (around(view) == this) apply(view);
    }
  }
  void setKeeps(std::function<bool(const QWidget*)> keeps) { keeps_ = std::move(keeps); }

 private:
  QWidget* container_;
  std::function<bool(const QWidget*)> keeps_;
};

// The focus policy `view` has, or had before a container gathered its Tab stop.
Qt::FocusPolicy ownPolicy(const QWidget* view) {
  const QVariant saved = view->property(kGatheredPolicy);
  return saved.isValid() ? static_cast<Qt::FocusPolicy>(saved.toInt()) : view->focusPolicy();
}

}  // namespace

void KeyActivation::enable(QWidget* view, std::function<void()> activate, int radius) {
  if (!view || activatorOf(view)) return;
  new KeyActivator(view, std::move(activate), radius);
}

void KeyActivation::makeDefault(QWidget* view) {
  KeyActivator* activator = activatorOf(view);
  if (!activator) return;
  activator->isDefault = true;
  if (view->isVisible()) view->setFocus(Qt::OtherFocusReason);
}

void KeyActivation::showRing(QWidget* view, int radius) {
  if (!view || activatorOf(view) || watcherOf(view) || view->property(kOwnRing).toBool()) return;
  new RingWatcher(view, radius);
}

void KeyActivation::drawsOwnRing(QWidget* view) {
  if (view) view->setProperty(kOwnRing, true);
}

void KeyActivation::setOwnRingShown(QWidget* view, bool shown) {
  if (view) view->setProperty(kOwnRingShown, shown);
}

bool KeyActivation::ringShown(const QWidget* view) {
  if (!view) return false;
  if (const KeyActivator* activator = activatorOf(view)) return activator->ringShown();
  if (const RingWatcher* watcher = watcherOf(view)) return watcher->ringShown();
  return view->property(kOwnRingShown).toBool();
}

void KeyActivation::polish(QWidget* view) {
  if (!view || view->isWindow()) return;
  if (const TabGatherer* gatherer = TabGatherer::around(view)) gatherer->apply(view);
  if (!(ownPolicy(view) & Qt::TabFocus)) return;
  showRing(view);
}

void KeyActivation::gatherTabStops(QWidget* container, std::function<bool(const QWidget*)> keeps) {
  if (!container) return;
  auto* gatherer = container->findChild<TabGatherer*>("keyTabGatherer", Qt::FindDirectChildrenOnly);
  if (gatherer) {
    gatherer->setKeeps(std::move(keeps));
  } else {
    gatherer = new TabGatherer(container, std::move(keeps));
  }
  gatherer->applyAll();
}

void KeyActivation::regatherTabStops(QWidget* container) {
  if (!container) return;
  if (auto* gatherer = container->findChild<TabGatherer*>("keyTabGatherer", Qt::FindDirectChildrenOnly))
    gatherer->applyAll();
}

bool KeyActivation::isTap(const QWidget* view) {
  return view && activatorOf(view);
}

QWidget* KeyActivation::focusedIn(const QWidget* view) {
  QWidget* window = view ? view->window() : nullptr;
  return window ? window->focusWidget() : nullptr;
}

bool KeyActivation::activate(QWidget* view) {
  KeyActivator* activator = activatorOf(view);
  if (!activator) return false;
  activator->trigger();
  return true;
}

QWidget* KeyActivation::firstTappable(QWidget* scope) {
  if (!scope) return nullptr;
  // Breadth first: the outermost tap (a card's own) before the buttons inside it.
  QList<QWidget*> level{scope};
  while (!level.isEmpty()) {
    QList<QWidget*> next;
    for (QWidget* view : level) {
      // A view not shown yet (a card being built anew) counts: one hidden on purpose does not, nor
      // anything inside it (the view a rebuild replaced, until it is deleted).
      if (view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
      if (activatorOf(view) && view->isEnabled()) return view;
      next.append(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }
    level = std::move(next);
  }
  return nullptr;
}

void KeyActivation::paintRing(QPainter& painter, const QRect& area, int radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A light line inside a line of the active colour: visible on dark bars and light panels.
  const QColor outer = outerLine();
  painter.setBrush(Qt::NoBrush);
  const FocusRingStyle& st = kFocusRing;
  painter.setPen(QPen(outer, st.outerWidth));
  const qreal outerInset = st.outerWidth / 2;
  painter.drawRoundedRect(QRectF(area).adjusted(outerInset, outerInset, -outerInset, -outerInset), radius,
                          radius);
  painter.setPen(QPen(palette::focusInner, st.innerWidth));
  const qreal innerInset = st.outerWidth + st.innerWidth / 2;
  const qreal innerRadius = qMax(0.0, radius - st.outerWidth);
  painter.drawRoundedRect(QRectF(area).adjusted(innerInset, innerInset, -innerInset, -innerInset),
                          innerRadius, innerRadius);
  painter.restore();
}

void KeyActivation::focusOnOpen(QWidget* field) {
  if (field) field->setProperty(kFocusOnOpen, true);
}

bool KeyActivation::focusDefault(QWidget* scope) {
  if (!scope) return false;
  if (QWidget* field = openingField(scope)) {
    field->setFocus(Qt::OtherFocusReason);
    return true;
  }
  for (KeyActivator* activator : scope->findChildren<KeyActivator*>("keyActivator")) {
    auto* view = static_cast<QWidget*>(activator->parent());
    if (!activator->isDefault || !view->isVisible() || !view->isEnabled()) continue;
    view->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void KeyActivation::moveFocusWithin(QWidget* scope, bool next) {
  if (!scope) return;
  QList<QWidget*> chain;
  for (QWidget* w = scope->nextInFocusChain(); w && w != scope; w = w->nextInFocusChain()) {
    if (scope->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
      chain.push_back(w);
  }
  if (chain.isEmpty()) return;
  const qsizetype at = chain.indexOf(focusedIn(scope));
  const qsizetype n = chain.size();
  const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

namespace {

// The views inside `scope` that Tab stops at, in the Tab order.
std::vector<QWidget*> tabStopsIn(QWidget* scope) {
  std::vector<QWidget*> stops;
  for (QWidget* w = scope->nextInFocusChain(); w && w != scope && scope->isAncestorOf(w);
       w = w->nextInFocusChain()) {
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(w);
  }
  return stops;
}

}  // namespace

KeyActivation::FocusPlace KeyActivation::holdFocus(QWidget* view, QWidget* holder) {
  QWidget* focused = view ? focusedIn(view) : nullptr;
  if (!view || !holder || !focused || !view->isAncestorOf(focused)) return {};
  const std::vector<QWidget*> stops = tabStopsIn(view);
  const auto at = std::find(stops.begin(), stops.end(), focused);
  if (at == stops.end()) return {};
  const FocusPlace place{static_cast<int>(at - stops.begin()), ringShown(focused)};
  holder->setFocus(Qt::OtherFocusReason);
  return place;
}

void KeyActivation::restoreFocus(QWidget* view, const FocusPlace& place) {
  if (place.stop < 0 || !view || !view->parentWidget() || !view->parentWidget()->isVisible()) return;
  // Shown now (not once its layout gets to it), so its controls are ready to take the focus.
  view->show();
  const std::vector<QWidget*> stops = tabStopsIn(view);
  if (stops.empty()) return;
  QWidget* stop = stops[static_cast<std::size_t>(std::min<int>(place.stop, static_cast<int>(stops.size()) - 1))];
  stop->setFocus(place.ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
}
