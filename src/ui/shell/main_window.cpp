#include "ui/shell/main_window.h"

#include <QtCore/QPointer>
#include <QtCore/QSize>
#include <QtGui/QCloseEvent>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include <algorithm>

#include "ui/kit/theme_palette.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/native_background.h"
#include "ui/shell/root_host.h"
#include "ui/shell/window_close.h"

namespace {

// The least size the window may be made, within the screen's free area.
constexpr QSize kMainWindowMinimum{400, 400};

QPointer<MainWindow>& first() {
  static QPointer<MainWindow> window;
  return window;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), background_(std::make_unique<CoverPainter>(themeBackgroundFile())) {
  if (!first()) first() = this;
  backgroundColour_ = background_->isNull() ? palette::windowBlack : background_->meanColour();
}

MainWindow::~MainWindow() = default;

RootHost* MainWindow::startViewTree() {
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
  wanted_ = size;
  // The frame is known once the window manager has framed the window; until then none is
  // assumed, and the window is placed again when it is.
  placeOnScreen(QMargins());
  // The background is painted (paintEvent) rather than set in the palette, which every view inside
  // would inherit as its own background colour.
  setWindowTitle("Ollaro");
  // The installed program's icon; the same picture the desktop entry names.
  const QString icon = shellAssetFile("game_logo/app-icon.png");
  if (!icon.isEmpty()) setWindowIcon(QIcon(icon));
}

void MainWindow::paintAhead() {
  const qreal ratio = devicePixelRatioF();
  QImage frame((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  frame.setDevicePixelRatio(ratio);
  render(&frame);
}

QRect MainWindow::placement(QSize wanted, const QRect& area, const QMargins& frame) {
  const QRect room = area.marginsRemoved(frame);
  const QSize size = wanted.boundedTo(room.size()).expandedTo(minimumOn(area, frame));
  // The frame centred in the area, then pushed inside it.
  QRect outer(QPoint(), size.grownBy(frame));
  outer.moveCenter(area.center());
  outer.moveLeft(
      std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() - outer.width() + 1)));
  outer.moveTop(
      std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() - outer.height() + 1)));
  return outer.marginsRemoved(frame);
}

QSize MainWindow::minimumOn(const QRect& area, const QMargins& frame) {
  return kMainWindowMinimum.boundedTo(area.marginsRemoved(frame).size()).expandedTo(QSize(1, 1));
}

void MainWindow::placeOnScreen(const QMargins& frame) {
  QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    resize(wanted_);
    setMinimumSize(kMainWindowMinimum);
    return;
  }
  const QRect area = screen->availableGeometry();
  setMinimumSize(minimumOn(area, frame));
  const QRect contents = placement(wanted_, area, frame);
  resize(contents.size());
  // A top-level window's position is its frame's.
  move(contents.topLeft() - QPoint(frame.left(), frame.top()));
}

bool MainWindow::event(QEvent* event) {
  // The display server fills the window with the theme's colour until the first frame is painted.
  if (event->type() == QEvent::WinIdChange) setNativeBackground(this, backgroundColour_);
  const bool handled = QMainWindow::event(event);
  // Once framed (the first show under a window manager), the title bar and borders are known:
  // the window is placed again so that they fit on the display too.
  if (!framePlaced_ && (event->type() == QEvent::Show || event->type() == QEvent::Move) && isVisible()) {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!frame.isNull()) {
      framePlaced_ = true;
      placeOnScreen(frame);
    }
  }
  return handled;
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (background_->isNull()) {
    painter.fillRect(event->rect(), palette::windowBlack);
    return;
  }
  painter.setClipRegion(event->region());
  background_->paint(painter, size(), devicePixelRatioF());
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closeReleased_) {
    QMainWindow::closeEvent(event);
    return;
  }
  // The window stays up, asking first when an editor holds unsaved changes, then saying that it
  // saves until the saves are in or the wait is over. No nested event loop: the exit comes from a
  // callback.
  event->ignore();
  window_close::request(this);
}

#include "moc_main_window.cpp"
