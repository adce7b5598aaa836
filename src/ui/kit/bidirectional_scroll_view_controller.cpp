/*
 * Hands jumps to the view that registered itself here; the call does nothing when no such view is
 * alive.
 */
#include "ui/kit/bidirectional_scroll_view_controller.h"

#include "ui/kit/bidirectional_scroll_view.h"

void BidirectionalScrollViewController::jumpTo(QPointF offset) {
  if (state_) state_->jumpTo(offset);
}
