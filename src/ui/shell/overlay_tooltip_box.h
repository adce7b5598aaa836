// The tooltip wrapper of the page frame's star button: an anchored overlay whose flag is always
// off, so it draws exactly its child and never shows a bubble.
#pragma once

#include "ui/kit/anchored_overlay.h"

class TooltipBox : public AnchoredOverlay {
  Q_OBJECT

 public:
  explicit TooltipBox(QWidget* child, QWidget* parent = nullptr);
};
