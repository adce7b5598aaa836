#include "ui/kit/card_keys.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/kit/key_activation.h"
#include "ui/kit/theme_palette.h"

namespace {

// The property setCardTap puts on a card's own tap.
constexpr const char* kCardTap = "kitCardTap";

// The mark of the keyboard's current card: the light fill of a current row (as the wiki search's
// suggestions show theirs) under the kit's focus ring.
class CurrentMark : public QWidget {
 public:
  explicit CurrentMark(QWidget* parent) : QWidget(parent) {
    setObjectName("gridCurrentMark");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette::rowHighlight);
    KeyActivation::paintRing(painter, rect());
  }
};

bool isArrow(int key) {
  switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

bool isTapKey(int key) {
  return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// `view`'s box in its window's coordinates.
QRect inWindow(const QWidget* view) {
  return {view->mapTo(view->window(), QPoint(0, 0)), view->size()};
}

}  // namespace

// ---- what a list tells ---------------------------------------------------------------------------

std::optional<int> CardKeys::Cards::itemAfterKey(int item, int key) const {
  const int count = itemCount();
  if (key == Qt::Key_Left) return item > 0 ? std::optional<int>(item - 1) : std::nullopt;
  if (key == Qt::Key_Right) return item + 1 < count ? std::optional<int>(item + 1) : std::nullopt;
  const QWidget* from = itemView(item);
  if (!from || (key != Qt::Key_Up && key != Qt::Key_Down)) return std::nullopt;
  const bool down = key == Qt::Key_Down;
  const QRect here = inWindow(from);
  // The line above or below: the cards past this one's edge nearest to it, then among those the one
  // whose middle is nearest across.
  int lineEdge = down ? INT_MAX : INT_MIN;
  std::vector<std::pair<int, QRect>> past;
  for (int i = 0; i < count; ++i) {
    const QWidget* view = itemView(i);
    if (i == item || !view || view->isHidden()) continue;
    const QRect r = inWindow(view);
    if (down ? r.top() <= here.bottom() : r.bottom() >= here.top()) continue;
    past.emplace_back(i, r);
    lineEdge = down ? std::min(lineEdge, r.top()) : std::max(lineEdge, r.bottom());
  }
  std::optional<int> best;
  int bestDistance = INT_MAX;
  for (const auto& [i, r] : past) {
    // In the nearest line: it reaches across that line's edge.
    if (down ? r.top() > lineEdge + r.height() / 2 : r.bottom() < lineEdge - r.height() / 2) continue;
    const int distance = std::abs(r.center().x() - here.center().x());
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

void CardKeys::Cards::showItem(int item) {
  QWidget* view = itemView(item);
  if (!view) return;
  for (QWidget* up = view->parentWidget(); up; up = up->parentWidget()) {
    if (auto* area = qobject_cast<QScrollArea*>(up)) {
      if (area->widget() && area->widget()->isAncestorOf(view)) area->ensureWidgetVisible(view, 0, 0);
    }
    if (up->isWindow()) break;
  }
}

std::optional<int> CardKeys::Cards::firstShownItem() const {
  std::optional<int> partly;
  for (int i = 0, n = itemCount(); i < n; ++i) {
    const QWidget* view = itemView(i);
    if (!view) continue;
    const QRect seen = seenPart(view);
    if (seen.isEmpty()) continue;
    if (seen == view->rect()) return i;
    if (!partly) partly = i;
  }
  return partly;
}

// ---- the rule ------------------------------------------------------------------------------------

CardKeys::CardKeys(QWidget* list, Cards& cards) : list_(list), cards_(cards) {
  // One Tab stop; a click on a card leaves the focus where it is, as the kit's taps do.
  list_->setFocusPolicy(Qt::TabFocus);
  KeyActivation::drawsOwnRing(list_);
  const QPointer<CardKeys> self(this);
  KeyActivation::gatherTabStops(list_, [self](const QWidget* view) { return self && self->keepsTabStop(view); });
  list_->installEventFilter(this);
  // The current card's controls are Tab stops only while the focus is in the list: elsewhere in
  // the window's Tab order (which follows when they were made) they would be reached out of turn.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    const bool inside = now && (now == list_ || list_->isAncestorOf(now));
    if (inside == focusInside_) return;
    focusInside_ = inside;
    KeyActivation::regatherTabStops(list_);
  });
}

CardKeys::~CardKeys() {
  delete mark_;
}

void CardKeys::setCardTap(QWidget* tap) {
  if (tap) tap->setProperty(kCardTap, true);
}

QWidget* CardKeys::cardTap(QWidget* card) {
  if (!card) return nullptr;
  // Breadth first: the outermost named tap, as firstTappable finds the outermost tap.
  QList<QWidget*> level{card};
  while (!level.isEmpty()) {
    QList<QWidget*> next;
    for (QWidget* view : level) {
      // As firstTappable: neither a view hidden on purpose nor anything inside it.
      if (view->isHidden() && view->testAttribute(Qt::WA_WState_ExplicitShowHide)) continue;
      if (view->property(kCardTap).toBool() && view->isEnabled()) return view;
      next.append(view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }
    level = std::move(next);
  }
  return KeyActivation::firstTappable(card);
}

QRect CardKeys::seenPart(const QWidget* view) {
  if (!view || !view->isVisible()) return {};
  QRect part = inWindow(view);
  for (const QWidget* up = view->parentWidget(); up; up = up->parentWidget()) {
    part &= inWindow(up);
    if (up->isWindow()) break;
  }
  if (part.isEmpty()) return {};
  return part.translated(-inWindow(view).topLeft());
}

QWidget* CardKeys::currentView() const {
  if (!current_ || *current_ < 0 || *current_ >= cards_.itemCount()) return nullptr;
  return cards_.itemView(*current_);
}

bool CardKeys::keepsTabStop(const QWidget* view) const {
  if (!focusInside_ || leaving_) return false;
  QWidget* cell = currentView();
  if (!cell || !(cell == view || cell->isAncestorOf(view))) return false;
  return !isListsOwnTap(view, cell);
}

bool CardKeys::isListsOwnTap(const QWidget* view, const QWidget* cell) {
  // The card's taps are the list's own: Return runs the one it names, and its outermost is the
  // whole card the list marks. Told by the view and the views around it only: a view is asked
  // while it is polished, which may be while it is being shown (it reads as hidden then) or while
  // the card it replaces is still inside the cell.
  if (!KeyActivation::isTap(view)) return false;
  if (view->property(kCardTap).toBool()) return true;
  for (const QWidget* up = view; up && up != cell;) {
    up = up->parentWidget();
    if (KeyActivation::isTap(up)) return false;
  }
  return true;
}

std::vector<QWidget*> CardKeys::tabStops() const {
  std::vector<QWidget*> stops{list_};
  QWidget* cell = currentView();
  if (!cell) return stops;
  for (QWidget* w = list_->nextInFocusChain(); w && w != list_; w = w->nextInFocusChain()) {
    if (cell->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
      stops.push_back(w);
  }
  return stops;
}

void CardKeys::setCurrent(int item) {
  if (item < 0 || item >= cards_.itemCount()) return;
  current_ = item;
  cards_.showItem(item);
  KeyActivation::regatherTabStops(list_);
  placeMark();
}

void CardKeys::placeMark() {
  QWidget* cell = list_->hasFocus() ? currentView() : nullptr;
  if (!cell || cell->isHidden() || !cell->parentWidget()) {
    if (mark_) mark_->hide();
    return;
  }
  if (!mark_) {
    mark_ = new CurrentMark(cell->parentWidget());
  } else if (mark_->parentWidget() != cell->parentWidget()) {
    mark_->setParent(cell->parentWidget());
  }
  mark_->setGeometry(cell->geometry());
  mark_->raise();
  mark_->show();
}

bool CardKeys::focusNextPrevChild(bool next, const std::function<bool(bool)>& onward) {
  if (!focusInside_) return onward(next);
  const std::vector<QWidget*> stops = tabStops();
  const auto at = std::find(stops.begin(), stops.end(), KeyActivation::focusedIn(list_));
  const std::ptrdiff_t to = (at == stops.end() ? 0 : at - stops.begin()) + (next ? 1 : -1);
  if (to >= 0 && to < static_cast<std::ptrdiff_t>(stops.size())) {
    steering_ = true;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    steering_ = false;
    return true;
  }
  // Out of the list: on from the list's own place in the Tab order, its card's controls out of
  // the way, as the window (or the page around) moves the focus.
  leaving_ = true;
  KeyActivation::regatherTabStops(list_);
  if (KeyActivation::focusedIn(list_) != list_) {
    steering_ = true;
    list_->setFocus(Qt::OtherFocusReason);
    steering_ = false;
  }
  // A scroll area around the list that the focus leaves brings its last focused view (this list,
  // taller than it) into view again: its place is kept instead.
  struct Place {
    QPointer<QAbstractScrollArea> area;
    int x, y;
  };
  std::vector<Place> places;
  for (QWidget* up = list_->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
      places.push_back({area, area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()});
  }
  const bool moved = onward(next);
  for (const Place& place : places) {
    if (!place.area || place.area->isAncestorOf(KeyActivation::focusedIn(list_))) continue;
    place.area->horizontalScrollBar()->setValue(place.x);
    place.area->verticalScrollBar()->setValue(place.y);
  }
  leaving_ = false;
  KeyActivation::regatherTabStops(list_);
  return moved;
}

bool CardKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return keyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      focusIn(static_cast<QFocusEvent*>(event));
      return false;
    case QEvent::FocusOut:
      focusOut();
      return false;
    default:
      return false;
  }
}

bool CardKeys::keyPress(QKeyEvent* event) {
  const int key = event->key();
  if ((event->modifiers() & ~Qt::KeypadModifier) || !(isArrow(key) || isTapKey(key))) return false;
  if (KeyActivation::focusedIn(list_) != list_) {
    // An arrow a card's control leaves unused moves no card: the control would lose its stop.
    if (!isArrow(key)) return false;
    event->accept();
    return true;
  }
  event->accept();
  if (isTapKey(key)) {
    if (!event->isAutoRepeat()) runCurrent();
    return true;
  }
  const int count = cards_.itemCount();
  if (count <= 0) return true;
  std::optional<int> to;
  if (!current_) {
    to = cards_.firstShownItem();
  } else if (key == Qt::Key_Home) {
    to = 0;
  } else if (key == Qt::Key_End) {
    to = count - 1;
  } else {
    to = cards_.itemAfterKey(std::clamp(*current_, 0, count - 1), key);
  }
  if (to) setCurrent(*to);
  return true;
}

void CardKeys::runCurrent() {
  QWidget* cell = currentView();
  if (!cell) return;
  if (QWidget* tap = cardTap(cell)) {
    KeyActivation::activate(tap);
    return;
  }
  // A card without a tap of its own: its first control takes the focus.
  const std::vector<QWidget*> stops = tabStops();
  if (stops.size() > 1) stops[1]->setFocus(Qt::TabFocusReason);
}

void CardKeys::focusIn(QFocusEvent* event) {
  focusInside_ = true;
  KeyActivation::setOwnRingShown(list_, true);
  // The current card stays while it is in view; else the first one shown is.
  QWidget* cell = currentView();
  if (!cell || seenPart(cell).isEmpty()) {
    if (const std::optional<int> first = cards_.firstShownItem()) current_ = *first;
  }
  if (current_) cards_.showItem(*current_);
  KeyActivation::regatherTabStops(list_);
  placeMark();
  // Shift+Tab from what follows the list comes to its current card's last control first.
  if (event->reason() == Qt::BacktabFocusReason && !steering_) {
    const std::vector<QWidget*> stops = tabStops();
    if (stops.size() > 1) {
      steering_ = true;
      stops.back()->setFocus(Qt::BacktabFocusReason);
      steering_ = false;
    }
  }
}

void CardKeys::focusOut() {
  KeyActivation::setOwnRingShown(list_, false);
  placeMark();
}
