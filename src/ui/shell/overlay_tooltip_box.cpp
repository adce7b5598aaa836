/*
 * Wraps the child in an anchored overlay whose callback returns nullptr for any widget and point.
 */
#include "ui/shell/overlay_tooltip_box.h"

TooltipBox::TooltipBox(QWidget* child, QWidget* parent)
    : AnchoredOverlay(
          child, [](QWidget*, QPointF) { return nullptr; }, parent) {
  setObjectName("tooltipBox");
}

#include "moc_overlay_tooltip_box.cpp"
