/*
 * Puts one PageNavigator over an optional background, adapts the plain Route function to the
 * navigator's page builder, and keeps both children at the view's full size.
 */
#include "ui/shell/stack_view.h"

#include "ui/shell/page_navigator.h"

StackView::StackView(const std::string& name, Route route, QWidget* background, QWidget* parent)
    : QWidget(parent), background_(background) {
  // It is reparented before the stack exists, so the stack stays above it.
  if (background_ != nullptr) background_->setParent(this);
  stack_ = new PageNavigator(
      name, [route](PageNavigator& stack, const PageNavigationData& page) { return route(page.url, &stack); },
      {}, this);
}

void StackView::refresh() {
  refreshDescendants(this);
}

void StackView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (background_ != nullptr) background_->setGeometry(rect());
  stack_->setGeometry(rect());
}

#include "moc_stack_view.cpp"
