// The in-application hot keys: F5 (developer display mode), F4 (check for updates; download and
// restart when there is one) and F10 (console line only). They act only while one of our windows
// is active and no modal one (a file dialog) is open; every press and release is written to the
// console with the key's description.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <map>

class HotKeys : public QObject {
 public:
  struct HotKey {
    int key;             // Qt::Key
    QString identifier;  // a random UUID, new at every registration
    std::function<void()> onKeyDown;
  };

  // Unregisters every hot key of the process, then registers F5, F4 and F10.
  static void registerAll();
  static void unregisterAll();
  static const std::map<int, HotKey>& registered();
  // The hot key's JSON description, as written after "onKeyDown+" / "onKeyUp+".
  static QString describe(const HotKey& hotKey);

  // The key-down actions.
  static void toggleDebugMode();
  static void checkForUpdates();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
