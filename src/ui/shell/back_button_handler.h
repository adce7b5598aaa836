// The application's one back action: Escape (on release), the system back key and the mouse's
// back button all run it. The top visible BackButtonOverrider claim gets it; without one the
// fallback runs, which the quit confirmation replaces at every start-up (Notify::initNotify).
//
// One handler belongs to each application root and lives with it; it watches the application's
// key events through an event filter. Escape never reaches Qt's own handling (shortcuts, line
// edits, dialogs): the filter eats every Escape event and every Escape shortcut override. While a
// modal window is open (a file dialog), the handler stands aside: what arrives is that window's.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string_view>

class QKeyEvent;
class QWidget;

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
};
