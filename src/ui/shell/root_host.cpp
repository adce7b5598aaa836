/*
 * Hosts one application root built by the factory and keeps it filling the host. Restart swaps the
 * root for a fresh one, counts the restart and emits restarted once the new root exists. A guarded
 * static pointer remembers the newest host and clears itself when that host is destroyed.
 */
#include "ui/shell/root_host.h"

#include <QtGui/QResizeEvent>

namespace {

QPointer<RootHost>& latest() {
  static QPointer<RootHost> host;
  return host;
}

}  // namespace

RootHost::RootHost(RootFactory factory, QWidget* parent) : QWidget(parent), factory_(std::move(factory)) {
  setObjectName("rootHost");
  latest() = this;
  build();
}

RootHost::~RootHost() = default;

RootHost* RootHost::of(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* host = qobject_cast<RootHost*>(const_cast<QWidget*>(w))) return host;
  }
  return nullptr;
}

RootHost* RootHost::current() {
  return latest();
}

void RootHost::restart() {
  if (root_) {
    // The restart may come from an event of the old tree: it goes once that event is done.
    root_->hide();
    root_->deleteLater();
    root_ = nullptr;
  }
  ++restarts_;
  build();
  emit restarted();
}

void RootHost::build() {
  // A missing factory or a null result leaves no root, and resizes then have nothing to fit.
  root_ = factory_ ? factory_(this) : nullptr;
  if (!root_) return;
  root_->setParent(this);
  root_->setGeometry(rect());
  root_->show();
}

void RootHost::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (root_) root_->setGeometry(rect());
}

#include "moc_root_host.cpp"
