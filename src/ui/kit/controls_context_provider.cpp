/*
 * Wraps a builder's view in a column and runs the builder once: at construction when a parent is
 * given, or else on the first Polish event.
 */
#include "ui/kit/controls_context_provider.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/kit_helpers.h"

ContextProvider::ContextProvider(Builder builder, QWidget* parent)
    : QWidget(parent), builder_(std::move(builder)) {
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  if (parent) build();
}

bool ContextProvider::event(QEvent* event) {
  if (event->type() == QEvent::Polish && !built_) build();
  return QWidget::event(event);
}

void ContextProvider::build() {
  // built_ is set before the builder check, so a null builder also counts as built.
  built_ = true;
  if (!builder_) return;
  view_ = builder_(this);
  if (view_) layout()->addWidget(view_);
}

#include "moc_controls_context_provider.cpp"
