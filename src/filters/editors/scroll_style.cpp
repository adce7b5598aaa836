/*
 * Makes a filter scroll area frameless, vertical-only and see-through, and draws its vertical bar
 * as a 4 px handle with rounded corners in the primary colour at alpha 110 of 255.
 */
#include "filters/editors/scroll_style.h"

#include <QtWidgets/QScrollArea>

#include "app/kit/theme_colors.h"

void styleFilterScrollArea(QScrollArea* area, QWidget* content) {
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The viewport and the content must both stop filling, or either would paint an opaque
  // background over the dialog.
  area->viewport()->setAutoFillBackground(false);
  // QScrollArea::setWidget switches the content's own fill on.
  content->setAutoFillBackground(false);
  // The channels are put into the sheet one by one so the handle can carry its own alpha; a height
  // of 0 on add-line and sub-line removes the arrow buttons.
  const QColor bar = SharedColor::primaryColor;
  area->setStyleSheet(
      QString("QScrollArea { background: transparent; }"
              "QScrollBar:vertical { width: 4px; background: transparent; margin: 0; }"
              "QScrollBar::handle:vertical { background: rgba(%1, %2, %3, 110); border-radius: 2px;"
              " min-height: 24px; }"
              "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
              "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
          .arg(bar.red())
          .arg(bar.green())
          .arg(bar.blue()));
}
