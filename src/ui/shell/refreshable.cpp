#include "ui/shell/refreshable.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

void refreshDescendants(QWidget* root) {
  // A refresh may delete or add views (a page stack discards a page), so walk a snapshot and
  // skip what went away meanwhile.
  std::vector<QPointer<QWidget>> children;
  for (QObject* o : root->children()) {
    if (auto* w = qobject_cast<QWidget*>(o)) children.emplace_back(w);
  }
  for (const QPointer<QWidget>& child : children) {
    if (!child) continue;
    if (auto* r = dynamic_cast<Refreshable*>(child.data())) {
      r->refresh();
    } else {
      refreshDescendants(child);
    }
  }
}
