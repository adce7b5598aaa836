// The notice a start shows in a window of its own before it ends (another copy of the program
// runs but does not answer): it returns once the user has closed the window, whichever way they
// close it, and the window is gone then.
#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <functional>

#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/start_notice.h"

namespace {

// The notice's window once it is on the screen.
QWidget* shownNotice() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (qobject_cast<DialogRoute*>(window) && window->isVisible() && window->windowHandle() &&
        window->windowHandle()->isExposed())
      return window;
  }
  return nullptr;
}

// A key pressed and released on the window, as the platform gives it.
void key(QWidget* window, int k) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent event(type, k, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
  }
}

TEST(StartNotice, ReturnsOnceTheUserClosesItAnyWay) {
  testApp<QApplication>();
  struct Case {
    const char* how;
    std::function<void(QWidget* window)> close;
  };
  const Case cases[] = {
      {"its OK tapped", [](QWidget* window) { tap(window->findChild<QWidget*>("ok")); }},
      {"Return (OK has the focus)", [](QWidget* window) { key(window, Qt::Key_Return); }},
      {"Escape", [](QWidget* window) { key(window, Qt::Key_Escape); }},
      {"the window manager's close button",
       [](QWidget* window) {
         QCloseEvent event;
         QCoreApplication::sendEvent(window->windowHandle(), &event);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // show() runs its own event loop: the user acts from a timer once the window is on the screen.
    bool acted = false;
    QTimer user;
    user.setInterval(2);
    QObject::connect(&user, &QTimer::timeout, [&] {
      QWidget* window = shownNotice();
      if (!window || acted) return;
      acted = true;
      c.close(window);
    });
    // Bounds a failure only: a window that stays is closed for the next case.
    QTimer stuck;
    stuck.setSingleShot(true);
    bool stayed = false;
    QObject::connect(&stuck, &QTimer::timeout, [&] {
      stayed = true;
      if (auto* route = qobject_cast<DialogRoute*>(shownNotice())) route->popRoute();
    });
    user.start();
    stuck.start(30000);
    start_notice::show("Already running", "The program is already running, but it does not answer.");
    EXPECT_TRUE(acted);
    EXPECT_FALSE(stayed) << "the window stayed open";
    EXPECT_EQ(shownNotice(), nullptr);
  }
}

}  // namespace
