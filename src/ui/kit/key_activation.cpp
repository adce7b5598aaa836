#include "ui/kit/key_activation.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// The property focusOnOpen sets on a field.
constexpr const char* kFocusOnOpen = "kitFocusOnOpen";

// The ring around the control that has the keyboard focus: a line of the active colour around a
// light line, both inside the control's box. The corners are the caller's (kRingRadius by default).
struct FocusRingStyle {
  qreal outerWidth = 2;
  qreal innerWidth = 1;
};
constexpr FocusRingStyle kFocusRing{};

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

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        if (key->modifiers() & ~(Qt::KeypadModifier)) return false;
        event->accept();
        // One tap per key, also for a second key that comes before the first one's tap has run
        // (the tap opens a dialog, which then takes the keys that follow).
        if (!key->isAutoRepeat() && !pending_ && view_->isEnabled() && activate_) {
          pending_ = true;
          // The tap may close the view: run it once this event is done.
          QTimer::singleShot(0, this, [this] {
            pending_ = false;
            auto activate = activate_;  // the tap may delete the view, and this with it
            activate();
          });
        }
        return true;
      }
      case QEvent::FocusIn: {
        // Shown for focus the keyboard moved (and a dialog's default button), not for the focus
        // a window hands its first control when it becomes active.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason || isDefault) {
          ring_->setGeometry(view_->rect());
          ring_->raise();
          ring_->show();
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

bool KeyActivation::ringShown(const QWidget* view) {
  const KeyActivator* activator = activatorOf(view);
  return activator && activator->ringShown();
}

void KeyActivation::paintRing(QPainter& painter, const QRect& area, int radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // A light line inside a line of the active colour: visible on dark bars and light panels.
  const QColor outer = kit_detail::validOr(SharedColor::primaryColorActive, palette::activeFallback);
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
  const qsizetype at = chain.indexOf(QApplication::focusWidget());
  const qsizetype n = chain.size();
  const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
