/*
 * Keeps the first window made as the instance, builds the restartable root host once as the
 * central widget, and turns a close into a delayed quit. On close the window hides and the pending
 * saves are flushed. The application then quits on the flush callback or the 3-second timer,
 * whichever fires first.
 */
#include "app/shell/main_window.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <memory>

#include "app/shell/app_shell.h"
#include "app/shell/root_host.h"
#include "app/shell/startup_backend.h"

namespace {

constexpr int kCloseWaitMs = 3000;

// QPointer clears itself when the window is deleted, so after that the next window constructed
// becomes the instance.
QPointer<MainWindow>& first() {
  static QPointer<MainWindow> window;
  return window;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
  if (!first()) first() = this;
}

RootHost* MainWindow::startViewTree() {
  // Built once; later calls return the same host.
  if (!host_) {
    host_ = new RootHost([](QWidget* p) { return buildWindow(p); }, this);
    setCentralWidget(host_);
  }
  return host_;
}

MainWindow* MainWindow::instance() {
  return first();
}

void MainWindow::prepare(QSize size) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setWindowState(windowState() & ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
  resize(size);
  // Uses the screen under the pointer, else the primary one; with neither, the window keeps the
  // position the system gives it.
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  setMinimumSize(400, 400);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  setWindowTitle("Ollaro");
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Hidden at once; the process ends when the saves are in or the wait is over, whichever comes
  // first. No nested event loop: the exit comes from a callback.
  event->ignore();
  hide();
  // A repeated close only hides again; it starts no second timer or flush.
  if (closing_) return;
  closing_ = true;
  // The flag is shared by the timer and the flush callback, so only the first of them quits and
  // the later one does nothing.
  auto exited = std::make_shared<bool>(false);
  const auto exit = [exited] {
    if (*exited) return;
    *exited = true;
    QCoreApplication::quit();
  };
  QTimer::singleShot(kCloseWaitMs, QCoreApplication::instance(), exit);
  StartupBackend::current().flushSaves(exit);
}
