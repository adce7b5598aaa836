// View and platform operations every page uses: frames, links, time formats, fuzzy matching,
// picture capture, file picking, JSON, view keys, the global contexts and the restart. Holds no
// state of its own. Interface thread only.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class AppRoot;
class DialogResult;
class GlobalState;
class MainScaffold;
class QObject;
class QWidget;

class AppOp {
 public:
  // Runs `callback` once, on the next turn of the event loop after the layouts now pending are
  // done ("after the current frame"). Dropped when `context` is destroyed first.
  static void postFrame(QObject* context, std::function<void()> callback);

  // Opens an http or https address with the platform's launcher; the caller does not wait. Any
  // other address, or one the platform cannot open, is logged as "Could not launch " + url.
  static void openUrl(const std::string& url);

  // "hh:mm:ss": whole hours modulo 24, minutes and seconds modulo 60, two digits each.
  static QString formatDuration(std::chrono::microseconds duration);
  // The local time of a timestamp in seconds, formatted with a Unicode date pattern in the
  // en_US locale.
  static QString timestampToString(std::int64_t seconds, const QString& format = "yyyy-MM-dd HH:mm:ss");
  // Whether the pattern's characters (UTF-16 code units) occur in the text in order, gaps
  // allowed, ignoring case. An empty pattern matches every text.
  static bool fuzzyContains(const QString& text, const QString& pattern);

  // Renders `view` into a picture of exactly `size` pixels, after waiting one second for its
  // layout and pictures: drawn at the larger scale that fits, then resized by nearest pixels.
  // PNG, or JPEG at quality 100 without colour subsampling. Completes with false (and a console
  // line) when the view is gone or has no area; errors writing the file are not caught.
  static QFuture<bool> captureImage(QWidget* view, const QString& path, bool png, QSize size);
  // The wait before a capture, in milliseconds (tests shorten it).
  static inline int captureWaitMs = 1000;
  // The first file the user picks with one of the extensions, or none when cancelled; the dialog
  // opens in `folder` (the working folder when empty).
  static QFuture<std::optional<std::string>> pickFile(const QStringList& extensions,
                                                      const QString& folder = {});

  // The JSON object of the text; throws DecodeError for text that is not JSON or not an object.
  static nlohmann::ordered_json decodeJson(const std::string& text);

  // Keys of views: a view carries its key as its object name. The value key gives a view its
  // identity, the page-storage key names the place its scroll positions are kept under.
  static QString makeValueKey(const QString& text) { return text; }
  static QString makePageStorageKey(const QString& text) { return text; }

  // The name of the value's run-time type, or "" for none.
  static std::string type(const std::any& value);

  // The global context: the inner application root, or nullptr while none exists.
  static AppRoot* context();
  static GlobalState& globalState();
  // The main scaffold, which opens the drawers, or nullptr.
  static MainScaffold* drawerContext();

  // Restarts the whole view tree below the restartable host, and with it the start-up; the tabs
  // show the loading view until that start-up has loaded the data.
  static void reset();

  // --- Back action (back_button_handler.cpp) ---------------------------------------------------
  // Runs the current back action of the handler above `context` and returns its answer; false
  // when there is no handler. Completes at once.
  static bool fireBackButton(const QWidget* context);
  // One step back from `context`: while its page stack is at its first or second page (or there
  // is none), closes the overlay route around it (drawer, dialog, full-screen page); otherwise
  // goes back one page without sliding.
  static void goBack(const QWidget* context);

  // --- Toasts (toast_layer.cpp) ------------------------------------------------------------------
  // Shows `view` as a banner at the top of the window for 2 seconds (swipe it up to dismiss it
  // sooner), on deep orange; with the second form, on `color` or, for none, the toast layer's
  // default. The newest banner is on top.
  static void showWarning(QWidget* view);
  static void showWarning(QWidget* view, std::optional<QColor> color);

  // --- Dialogs (defined by the dialog layer, app_dialogs) --------------------------------------
  // Gets (action index, data) once, after the dialog left the overlay layer: cancel 0, ok 1, or
  // −1 and no data when it closed without a result.
  using DialogCallback = std::function<void(int action, std::any data)>;
  // Shows `view` as a modal dialog on the overlay layer of `context` (default: the global
  // context) over a barrier, black at 54 % unless `color` says otherwise, which never closes it.
  // Without any context it prints "show notify failed: context is null." and shows nothing.
  static void showDialogWidget(QWidget* view, DialogCallback callback, QWidget* context = nullptr,
                               std::optional<QColor> color = std::nullopt);
  // Shows the built view as a popup sliding up from the bottom of the global context; completes
  // with the value it is closed with (ChoosePopup::close), or none after a tap outside it or the
  // back action.
  using ChooseBuilder = std::function<QWidget*()>;
  static QFuture<std::optional<int>> showChooseDialog(ChooseBuilder builder);
};
