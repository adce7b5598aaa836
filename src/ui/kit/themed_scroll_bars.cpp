#include "ui/kit/themed_scroll_bars.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "ui/kit/theme_colors.h"

namespace {

QString scrollBarSheet() {
  QColor handle = SharedColor::primaryColor.isValid() ? SharedColor::primaryColor : QColor(0x3a, 0x2a, 0x1a);
  QColor pressed = handle;
  handle.setAlpha(150);
  pressed.setAlpha(220);
  const QString h = handle.name(QColor::HexArgb);
  const QString p = pressed.name(QColor::HexArgb);
  return QStringLiteral(
             "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px 2px 1px; }"
             "QScrollBar:horizontal { background: transparent; height: 8px; margin: 1px 2px 1px 2px; }"
             "QScrollBar::handle { background: %1; border-radius: 3px; }"
             "QScrollBar::handle:vertical { min-height: 24px; }"
             "QScrollBar::handle:horizontal { min-width: 24px; }"
             "QScrollBar::handle:pressed { background: %2; }"
             "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; }"
             "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
      .arg(h, p);
}

}  // namespace

void ThemedScrollBars::apply(QAbstractScrollArea* area) {
  if (!area) return;
  const QString sheet = scrollBarSheet();
  area->verticalScrollBar()->setStyleSheet(sheet);
  area->horizontalScrollBar()->setStyleSheet(sheet);
  area->viewport()->setAutoFillBackground(false);
  if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget())
    scroll->widget()->setAutoFillBackground(false);
}
