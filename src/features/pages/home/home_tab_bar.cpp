/*
 * Draws the home tab bar itself as equal-width text tabs, and turns presses, releases and keys
 * into taps. Mouse and keyboard taps both go through tap, which selects the tab and emits tapped
 * even when that tab is already current. Keyboard focus is tracked apart from the selection, in
 * focused_ and ringShown_. Focus events, Tab and the arrow keys move it through setFocused, which
 * clamps it and tells KeyActivation whether the ring shows; paintEvent then draws the ring on that
 * tab.
 */
#include "features/pages/home/home_tab_bar.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

#include "ui/kit/key_activation.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// The home tab's bar of text tabs, the current one underlined.
struct HomeTabBarStyle {
  int height = 46;
  int hintWidth = 200;  // the width the bar asks for; it takes what it is given
  int indicator = 2;    // the underline's height
};
constexpr HomeTabBarStyle kHomeTabBarStyle{};

}  // namespace

HomeTabBar::HomeTabBar(const QStringList& labels, QWidget* parent) : QWidget(parent), labels_(labels) {
  setObjectName("homeTabBar");
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kHomeTabBarStyle.height);
  // A click does not take the focus, as the kit's taps do.
  setFocusPolicy(Qt::TabFocus);
  KeyActivation::drawsOwnRing(this);
}

QSize HomeTabBar::sizeHint() const {
  return {kHomeTabBarStyle.hintWidth, kHomeTabBarStyle.height};
}

void HomeTabBar::setLabels(const QStringList& labels) {
  if (labels == labels_) return;
  labels_ = labels;
  updateGeometry();
  update();
}

void HomeTabBar::setCurrent(int index) {
  // Out-of-range indices and the current one are ignored, with no repaint.
  if (index == current_ || index < 0 || index >= labels_.size()) return;
  current_ = index;
  update();
}

QRect HomeTabBar::tabRect(int index) const {
  // Integer division splits the width without gaps: at a width of 301 with two tabs, tab 0 spans 0
  // to 150 and tab 1 spans 150 to 301. With no labels, n is 1, so tab 0 covers the whole bar.
  const int n = std::max<int>(1, static_cast<int>(labels_.size()));
  const int left = width() * index / n;
  const int right = width() * (index + 1) / n;
  return {left, 0, right - left, height()};
}

int HomeTabBar::indexAt(const QPoint& pos) const {
  for (int i = 0; i < labels_.size(); ++i) {
    if (tabRect(i).contains(pos)) return i;
  }
  return -1;
}

void HomeTabBar::paintEvent(QPaintEvent*) {
  const HomeTabBarStyle& style = kHomeTabBarStyle;
  QPainter p(this);
  const TextStyle& text = AppTheme::cur().label;
  p.setFont(text.font());
  QColor faded = SharedColor::primaryColor;
  faded.setAlpha(palette::steppedBackInkAlpha);
  for (int i = 0; i < labels_.size(); ++i) {
    const QRect box = tabRect(i);
    p.setPen(i == current_ ? SharedColor::primaryColor : faded);
    p.drawText(box, Qt::AlignCenter, labels_[i]);
  }
  const QRect selected = tabRect(current_);
  p.fillRect(QRect(selected.left(), height() - style.indicator, selected.width(), style.indicator),
             SharedColor::primaryColor);
  if (ringShown_ && focused_ >= 0 && focused_ < labels_.size()) KeyActivation::paintRing(p, tabRect(focused_));
}

void HomeTabBar::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // Only a left press on a tab is remembered; anything else clears pressed_, so its release cannot
  // tap.
  pressed_ = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : -1;
}

void HomeTabBar::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const int index = indexAt(event->position().toPoint());
  // A tap needs the left button released over the same tab it was pressed on; dragging onto the
  // other tab cancels it.
  const bool tap = event->button() == Qt::LeftButton && index >= 0 && index == pressed_;
  pressed_ = -1;
  if (!tap) return;
  this->tap(index);
}

void HomeTabBar::tap(int index) {
  if (index < 0 || index >= labels_.size()) return;
  setCurrent(index);
  Q_EMIT tapped(index);
}

void HomeTabBar::setFocused(int index, bool ring) {
  const int n = static_cast<int>(labels_.size());
  // Clamping keeps the ring on the end tab: with two tabs, Right from tab 1 asks for 2 and stays
  // at 1.
  focused_ = n > 0 ? std::clamp(index, 0, n - 1) : -1;
  ringShown_ = ring && focused_ >= 0;
  KeyActivation::setOwnRingShown(this, ringShown_);
  update();
}

void HomeTabBar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The ring shows for focus the keyboard moved, on the first tab Tab comes to from its side.
  switch (event->reason()) {
    case Qt::TabFocusReason:
      setFocused(0, true);
      break;
    case Qt::BacktabFocusReason:
      setFocused(static_cast<int>(labels_.size()) - 1, true);
      break;
    case Qt::ShortcutFocusReason:
      setFocused(focused_ >= 0 ? focused_ : current_, true);
      break;
    default:
      // Focus from a click or from the program marks the selected tab without showing a ring.
      setFocused(current_, false);
  }
}

void HomeTabBar::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Hides the ring but keeps focused_, which a later shortcut focus returns to.
  setFocused(focused_, false);
}

bool HomeTabBar::focusNextPrevChild(bool next) {
  const int to = focused_ + (next ? 1 : -1);
  // Tab stays inside the bar while the next tab exists: from tab 0, Tab moves the ring to tab 1;
  // from tab 1, the base class moves focus on.
  if (hasFocus() && to >= 0 && to < labels_.size()) {
    setFocused(to, true);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void HomeTabBar::keyPressEvent(QKeyEvent* event) {
  // Any modifier other than the keypad one leaves the key to the base class.
  if (event->modifiers() & ~Qt::KeypadModifier) return QWidget::keyPressEvent(event);
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      event->accept();
      setFocused(focused_ + (event->key() == Qt::Key_Right ? 1 : -1), true);
      return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      event->accept();
      // A held key taps once, not on every repeat.
      if (!event->isAutoRepeat()) tap(focused_);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

#include "moc_home_tab_bar.cpp"
