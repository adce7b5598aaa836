// The application's one back action: Escape (on release), the system back key and the mouse's
// back button all run it. The top visible BackButtonOverrider claim gets it; without one the
// fallback runs, which the quit confirmation replaces at every start-up (Notify::initNotify).
//
// One handler belongs to each application root and lives with it; it watches the application's
// key events through an event filter. Escape never reaches Qt's own handling (shortcuts, line
// edits, dialogs): the filter eats every Escape event and every Escape shortcut override. While a
// modal window is open (a file dialog), the handler stands aside: what arrives is that window's.
//
// A key acts only in the window that received its press. A dialog that closes on a key's press
// (Escape cancelling a file dialog, Return accepting it) hands the focus back to the window behind
// it, which then receives the key's release: that release, and the repeats of a key held while a
// window opens or closes, are eaten at the window they arrive at, so the back action (on release)
// never runs for an Escape pressed in another window, and Return, Enter and Space never reach a
// control or a dialog of a window that did not receive their press.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <optional>
#include <string_view>

class QKeyEvent;
class QWidget;
class QWindow;

class BackButtonHandler : public QObject {
  Q_OBJECT

 public:
  using Callback = std::function<bool()>;

  // `root` owns the handler.
  explicit BackButtonHandler(QWidget* root);
  ~BackButtonHandler() override;

  // What runs when no view claims the back action. Until the service callbacks are installed it
  // does nothing and answers true.
  static Callback fallback;
  static void resetFallback();

  // The handler of the application root above `view` (or of the current root), or nullptr.
  static BackButtonHandler* of(const QWidget* view);

  // Runs the current back action and returns its answer.
  bool onBack();
  // The system back (the back key, the mouse's back button): reported as a refused pop of the
  // root, then the back action.
  void systemBack();

  // The name the log gives a key: the keys the handler acts on (Escape, Back) have one; every
  // other key, which may be part of typed text, has none and is not logged.
  static std::optional<QString> loggedKeyName(const QKeyEvent& event);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Logs a key that has a name at FINEST.
  static void logKey(std::string_view what, const QKeyEvent& event);
  // Notes the window a press of a key that acts goes to, and answers whether `window` may take the
  // event: a first press always, a repeat or the release only where that press went (the release
  // ends the key's note).
  bool pressedIn(QWindow* window, const QKeyEvent& event);

  // The window each key that acts (Escape, Back, Return, Enter, Space) was pressed in, while held.
  std::map<int, QPointer<QWindow>> pressedIn_;
};
