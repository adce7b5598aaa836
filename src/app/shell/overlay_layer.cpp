/*
 * Holds overlay entries as guarded pointers, oldest first. Each entry is sized to the layer and
 * raised on insert. The layer shows while it holds entries and signals each insert and each
 * removal of a held entry. Entries deleted elsewhere stay as null pointers until the next remove
 * prunes them.
 */
#include "app/shell/overlay_layer.h"

#include <QtGui/QResizeEvent>

#include <algorithm>

#include "app/shell/app_op.h"
#include "app/shell/app_root.h"

OverlayLayer::OverlayLayer(QWidget* parent) : QWidget(parent) {
  setObjectName("overlay");
  hide();
}

OverlayLayer* OverlayLayer::of(const QWidget* view) {
  // Walks up the parents to the nearest AppRoot; a view outside any root gets the current root's
  // layer, or null.
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* root = qobject_cast<AppRoot*>(const_cast<QWidget*>(w))) return root->overlay();
  }
  AppRoot* root = AppOp::context();
  return root ? root->overlay() : nullptr;
}

void OverlayLayer::insert(QWidget* entry) {
  entry->setParent(this);
  entry->setGeometry(rect());
  entries_.emplace_back(entry);
  entry->show();
  entry->raise();
  show();
  raise();
  emit entriesChanged();
}

void OverlayLayer::remove(QWidget* entry) {
  const auto it = std::find(entries_.begin(), entries_.end(), entry);
  if (it == entries_.end()) return;
  entries_.erase(it);
  entry->hide();
  entry->deleteLater();
  // Prunes entries deleted elsewhere, so the layer can hide even though they were never removed.
  std::erase_if(entries_, [](const QPointer<QWidget>& e) { return e.isNull(); });
  if (entries_.empty()) hide();
  emit entriesChanged();
}

std::vector<QWidget*> OverlayLayer::entries() const {
  std::vector<QWidget*> out;
  for (const QPointer<QWidget>& e : entries_) {
    if (e) out.push_back(e);
  }
  return out;
}

void OverlayLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const QPointer<QWidget>& e : entries_) {
    if (e) e->setGeometry(rect());
  }
}
