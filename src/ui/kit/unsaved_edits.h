// A page's word that it holds changes not saved yet (a build or a talisman being edited): leaving it
// would drop them. Its back action asks before it discards them, and so does closing the window,
// which looks for every such page still open in it, shown or covered by another.
#pragma once

#include <QtCore/QObject>

#include <functional>

class QWidget;

class UnsavedEdits : public QObject {
  Q_OBJECT

 public:
  // Lives with `page`; `pending` answers whether the page holds unsaved changes now.
  UnsavedEdits(QWidget* page, std::function<bool()> pending);

  bool pending() const { return pending_ && pending_(); }
  // Whether a page inside `scope` (or `scope` itself) holds unsaved changes.
  static bool anyIn(const QWidget* scope);

 private:
  std::function<bool()> pending_;
};
