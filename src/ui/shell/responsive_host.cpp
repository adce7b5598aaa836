/*
 * Maps the window's width to a size class and keeps one page filling the host by hand. Each resize
 * re-reads the class from the top-level window, not from the host, and signals only when the class
 * changes.
 */
#include "ui/shell/responsive_host.h"

#include <QtGui/QResizeEvent>

SizeClass sizeClassOf(int width) {
  if (width < 600) return SizeClass::xs;
  if (width < 1024) return SizeClass::sm;
  if (width < 1440) return SizeClass::md;
  if (width < 1920) return SizeClass::lg;
  return SizeClass::xl;
}

ResponsiveHost::ResponsiveHost(QWidget* page, QWidget* parent)
    : QWidget(parent), page_(page), sizeClass_(sizeClassFor(parent)) {
  page_->setParent(this);
}

SizeClass ResponsiveHost::sizeClassFor(const QWidget* view) {
  const QWidget* window = view ? view->window() : nullptr;
  // With no view or no window the width counts as 0, so the class is xs; a host built without a
  // parent starts there.
  return sizeClassOf(window ? window->width() : 0);
}

void ResponsiveHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  page_->setGeometry(rect());
  const SizeClass now = sizeClassFor(this);
  if (now != sizeClass_) {
    sizeClass_ = now;
    emit sizeClassChanged(now);
  }
}

#include "moc_responsive_host.cpp"
