// Refreshing in place: how a stateful container follows the shared signals without rebuilding.
//
// A container (root, tab host, page stack, page) never deletes and recreates its children when a
// shared signal fires; it re-reads the state it shows and passes the call on, so scroll
// positions, inputs and focus below it survive.
#pragma once

class QWidget;

class Refreshable {
 public:
  virtual ~Refreshable() = default;
  // Re-reads the state this view shows, then calls refreshDescendants(this) (or refreshes its
  // parts itself).
  virtual void refresh() = 0;
};

// Calls refresh() on the nearest refreshable views below `root` (not on `root` itself): a
// refreshable view found passes the call further down on its own, a plain widget is searched
// through.
void refreshDescendants(QWidget* root);
