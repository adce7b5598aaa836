// A running shell with the dialog layer installed, and keys as the window gets them (taps come
// from support/pointer_input.h).
#pragma once

#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>

#include <any>
#include <optional>
#include <vector>

#include "support/console_capture.h"
#include "support/pointer_input.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/back_button_handler.h"
#include "ui/shell/notify.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/shell_fixture.h"

// What a dialog callback got, and on which event-loop level it ran.
struct CallbackRecord {
  int action = -2;
  std::any data;
  int loopLevel = -1;
};

class DialogFixture : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    installDialogLayer();
    BackButtonHandler::resetFallback();
    SharedColor::assignDefaults();
    exits.clear();
    Notify::exitProcess = [this](int code) { exits.push_back(code); };
  }

  void TearDown() override {
    Notify::exitProcess = nullptr;
    ShellFixture::TearDown();
    BackButtonHandler::resetFallback();
  }

  OverlayLayer* overlay() const { return root()->overlay(); }
  std::vector<QWidget*> entries() const { return overlay()->entries(); }
  DialogRoute* topDialog() const {
    const std::vector<QWidget*> e = entries();
    return e.empty() ? nullptr : qobject_cast<DialogRoute*>(e.back());
  }

  // A callback that appends to `calls`.
  AppOp::DialogCallback recorder() {
    return [this](int action, std::any data) {
      calls.push_back({action, std::move(data), QThread::currentThread()->loopLevel()});
    };
  }

  // Shows `view` as a dialog and lets it take its place (and its back claim).
  void show(QWidget* view) {
    AppOp::showDialogWidget(view, recorder());
    settle();
  }

  // A key event as the window receives it from the platform.
  void key(QEvent::Type type, int k, bool repeat = false) {
    QKeyEvent event(type, k, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
  }
  // A key pressed and let go, as one tap of it.
  void pressKey(int k) {
    key(QEvent::KeyPress, k);
    key(QEvent::KeyRelease, k);
  }
  void escape() { pressKey(Qt::Key_Escape); }

  std::vector<CallbackRecord> calls;
  std::vector<int> exits;
};
