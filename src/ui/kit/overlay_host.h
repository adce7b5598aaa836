// Where the kit puts floating views (pull-down menus, bubbles) above the page.
//
// The shell installs its overlay layer; until one is installed, an entry becomes a child of the
// anchor's window that covers the whole window and follows its size.
#pragma once

#include <memory>

class QWidget;

class OverlayHost {
 public:
  virtual ~OverlayHost() = default;
  // Takes `entry`, places it over the layer near `anchor` (covering it, the newest on top) and
  // shows it.
  virtual void insert(QWidget* anchor, QWidget* entry) = 0;
  // Hides the entry and deletes it after the current event.
  virtual void remove(QWidget* entry) = 0;

  // An entry is modal for the keyboard unless marked passive before it is inserted: a passive
  // entry (a bubble that only tells something) leaves the focus where it is.
  static void markPassive(QWidget* entry);
  static bool isPassive(const QWidget* entry);

  static void install(std::shared_ptr<OverlayHost> host);
  static void insertEntry(QWidget* anchor, QWidget* entry);
  static void removeEntry(QWidget* entry);
};
