/*
 * Draws a result card as one widget whose pieces are placed by a box layout, and routes mouse,
 * keyboard and focus events to those pieces by their index. setPieceLayout and resizeEvent both
 * run place, which lays the layout over the whole widget and copies each bound part's geometry
 * into its piece; painting and hit testing then read those rectangles. A left press records
 * pressed_ and may open the piece's tooltip overlay, a move past the drag distance closes it, and
 * the release runs the action if the pointer is still on that piece. Keyboard focus walks only
 * pieces with an action, held in focused_, with ringShown_ deciding whether the ring is drawn.
 */
#include "features/pages/build/results/result_card_view.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>

#include "ui/kit/anchored_overlay.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/press_tooltip.h"

ResultCardView::ResultCardView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::TabFocus);  // a click does not take the focus, as the kit's tap areas do
}

ResultCardView::~ResultCardView() = default;

int ResultCardView::addPiece(Piece piece) {
  pieces_.push_back(std::move(piece));
  // The returned index is the piece's place in pieces_, used by piece(), bindToLayout and the
  // press and focus state; nothing in this class removes a piece, so it stays valid.
  return static_cast<int>(pieces_.size()) - 1;
}

void ResultCardView::setPieceLayout(std::unique_ptr<QBoxLayout> layout) {
  layout_ = std::move(layout);
  updateGeometry();
  // An unsized card is placed by its first resizeEvent instead; placing now only matters when it
  // already has a size.
  if (!size().isEmpty()) place();
}

void ResultCardView::place() {
  if (!layout_) return;
  layout_->setGeometry(rect());
  // Only parts listed in bound_ are read back, for example a row's tap area taking the rectangle
  // of the layout that holds the row's contents.
  for (const auto& [piece, part] : bound_) pieces_[static_cast<std::size_t>(piece)].rect = part->geometry();
}

const ResultCardView::Piece* ResultCardView::find(const QString& name, int nth) const {
  for (const Piece& p : pieces_) {
    // nth counts down on each match, so 0 gives the first match and 1 the second; a negative nth
    // never reaches 0 and yields null.
    if (p.name == name && nth-- == 0) return &p;
  }
  return nullptr;
}

std::vector<const ResultCardView::Piece*> ResultCardView::findAll(const QString& name) const {
  std::vector<const Piece*> found;
  for (const Piece& p : pieces_) {
    if (p.name == name) found.push_back(&p);
  }
  return found;
}

QSize ResultCardView::sizeHint() const {
  if (!layout_) return {};
  QSize s = layout_->sizeHint();
  // With height-for-width the preferred height is the one the layout needs at its preferred width.
  if (layout_->hasHeightForWidth()) s.setHeight(layout_->heightForWidth(s.width()));
  return s;
}

QSize ResultCardView::minimumSizeHint() const {
  return layout_ ? layout_->minimumSize() : QSize();
}

bool ResultCardView::hasHeightForWidth() const {
  return layout_ && layout_->hasHeightForWidth();
}

int ResultCardView::heightForWidth(int width) const {
  return layout_ ? layout_->heightForWidth(width) : -1;
}

void ResultCardView::resizeEvent(QResizeEvent*) {
  place();
}

void ResultCardView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect exposed = event->rect();
  for (const Piece& piece : pieces_) {
    // Pieces paint in the order added, so a later piece paints over an earlier one.
    if (piece.paint && piece.rect.intersects(exposed)) piece.paint(p, piece.rect);
  }
  // The ring is drawn after every piece so no piece covers it.
  if (ringShown_ && focused_ >= 0)
    KeyActivation::paintRing(p, pieces_[static_cast<std::size_t>(focused_)].rect);
}

int ResultCardView::pieceAt(QPoint point) const {
  // Searching from the last piece gives the topmost one; pieces with neither action nor tooltip
  // are passed over so a press reaches the piece under them.
  for (int i = static_cast<int>(pieces_.size()) - 1; i >= 0; --i) {
    const Piece& p = pieces_[static_cast<std::size_t>(i)];
    if ((p.action || !p.tooltip.isEmpty()) && p.rect.contains(point)) return i;
  }
  return -1;
}

void ResultCardView::run(int index) {
  if (index < 0 || index >= static_cast<int>(pieces_.size())) return;
  // The std::function is copied first so the callable stays alive if running it destroys the card
  // and pieces_ with it.
  const auto action = pieces_[static_cast<std::size_t>(index)].action;  // it may delete this card
  if (action) action();
}

void ResultCardView::mousePressEvent(QMouseEvent* event) {
  const int index = pieceAt(event->position().toPoint());
  // A press on no acting or tooltip piece is ignored so the parent widget receives it.
  if (index < 0) return event->ignore();
  event->accept();
  // Other buttons, and a second press while one is pending, are accepted but start nothing: only
  // the first left press is tracked.
  if (event->button() != Qt::LeftButton || pressed_ >= 0) return;
  pressed_ = index;
  pressedAt_ = event->globalPosition().toPoint();
  if (!pieces_[static_cast<std::size_t>(index)].tooltip.isEmpty()) {
    tooltipDown_ = true;
    setTooltipShown(index, true);
  }
}

void ResultCardView::mouseMoveEvent(QMouseEvent* event) {
  if (pressed_ < 0) return event->ignore();
  event->accept();
  if (!tooltipDown_ || !(event->buttons() & Qt::LeftButton)) return;
  // Below the platform's drag distance the press still counts as a tap: with a distance of 10, a
  // move of 4 right and 3 down has a Manhattan length of 7 and keeps the tooltip.
  if ((event->globalPosition().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance())
    return;
  // The press became a drag: the tooltip goes at once.
  tooltipDown_ = false;
  setTooltipShown(pressed_, false);
}

void ResultCardView::mouseReleaseEvent(QMouseEvent* event) {
  if (pressed_ < 0) return event->ignore();
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const int index = pressed_;
  // The press is cleared before the action can run, since nothing may touch members once the
  // action has deleted the card.
  pressed_ = -1;
  if (tooltipDown_) {
    tooltipDown_ = false;
    // Never cancelled: an earlier timer also hides a bubble shown again by a later press.
    if (AnchoredOverlay* overlay = tooltips_[index]) {
      // The overlay is the timer's context object, so the hide is dropped if the overlay is
      // destroyed first.
      QTimer::singleShot(TooltipOptions{}.duration, overlay, [overlay] { overlay->setShow(false); });
    }
  }
  // A release outside the pressed piece cancels the tap.
  if (pieces_[static_cast<std::size_t>(index)].rect.contains(event->position().toPoint())) run(index);
}

void ResultCardView::setTooltipShown(int index, bool shown) {
  const Piece& piece = pieces_[static_cast<std::size_t>(index)];
  QPointer<AnchoredOverlay>& overlay = tooltips_[index];
  if (!overlay) {
    // Overlays are made on the first show; hiding a piece that never showed its tooltip does
    // nothing.
    if (!shown) return;
    // The kit's tooltip over an empty view where the piece is: the bubble points at its centre.
    auto* anchor = new QWidget();
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay = new AnchoredOverlay(anchor, PressTooltip::bubbleBuilder(piece.tooltip, {}), this);
    overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  if (shown) {
    overlay->setGeometry(piece.anchor.isEmpty() ? piece.rect : piece.anchor);
    overlay->show();
  }
  overlay->setShow(shown);
}

int ResultCardView::nextActing(int from, bool forward) const {
  const int count = static_cast<int>(pieces_.size());
  // Starting one step from `from` lets callers pass -1 or the piece count to get the first or the
  // last acting piece.
  for (int i = forward ? from + 1 : from - 1; i >= 0 && i < count; i += forward ? 1 : -1) {
    if (pieces_[static_cast<std::size_t>(i)].action) return i;
  }
  return -1;
}

void ResultCardView::setFocused(int index, bool ring) {
  const auto areaOf = [this](int i) {
    return i >= 0 && i < static_cast<int>(pieces_.size()) ? pieces_[static_cast<std::size_t>(i)].rect
                                                          : QRect();
  };
  // Both the old and the new piece are repainted, erasing the ring on one and drawing it on the
  // other; an index of -1 gives an empty rectangle.
  update(areaOf(focused_));
  focused_ = index;
  ringShown_ = ring && index >= 0;
  update(areaOf(focused_));
}

void ResultCardView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The ring shows for focus the keyboard moved, not for the focus a window hands its first
  // control when it becomes active.
  switch (event->reason()) {
    case Qt::TabFocusReason:
      // Tab enters the card at its first acting piece, Shift+Tab at its last.
      setFocused(nextActing(-1, true), true);
      break;
    case Qt::BacktabFocusReason:
      setFocused(nextActing(static_cast<int>(pieces_.size()), false), true);
      break;
    case Qt::ShortcutFocusReason:
      // A shortcut returns to the piece focused before, or the first acting one.
      setFocused(focused_ >= 0 ? focused_ : nextActing(-1, true), true);
      break;
    default:
      if (focused_ < 0) setFocused(nextActing(-1, true), false);
      break;
  }
}

void ResultCardView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // focused_ is kept while the ring hides, so focus coming back by shortcut lands on the same
  // piece.
  setFocused(focused_, false);
}

bool ResultCardView::focusNextPrevChild(bool next) {
  if (hasFocus()) {
    // Within the card Tab steps between acting pieces; past either end QWidget hands the focus to
    // the next widget.
    const int to = nextActing(focused_, next);
    if (to >= 0) {
      setFocused(to, true);
      return true;
    }
  }
  return QWidget::focusNextPrevChild(next);
}

void ResultCardView::keyPressEvent(QKeyEvent* event) {
  const int k = event->key();
  if ((k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter) ||
      (event->modifiers() & ~Qt::KeypadModifier) || focused_ < 0) {
    return QWidget::keyPressEvent(event);
  }
  event->accept();
  // A held key's auto-repeat is accepted but does not run the piece again.
  if (event->isAutoRepeat() || !isEnabled()) return;
  // The tap may close the card: run it once this event is done.
  QTimer::singleShot(0, this, [this, index = focused_] { run(index); });
}

void ResultCardView::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hide in the middle of a press closes its tooltip at once and forgets the press, so no later
  // move or release acts on it.
  if (pressed_ >= 0 && tooltipDown_) setTooltipShown(pressed_, false);
  pressed_ = -1;
  tooltipDown_ = false;
}

#include "moc_result_card_view.cpp"
