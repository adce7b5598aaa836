// The program's one window: 1280 × 800, centred on the screen under the pointer, at least
// 400 × 400, titled "Ollaro". Its central view is the restartable host; behind it the window
// paints the theme's background picture (black without one), so that no frame is black before a
// view tree (the first, or a new one at a restart) has drawn itself. Before the window's own first
// paint, the display server fills it with the picture's mean colour (native_background.h). On a display
// smaller than that (or scaled up), the window takes the display's available area instead: it is
// never larger than the area and never outside it, title bar included.
//
// Closing it sends the pending debounced saves: the window stays up and says that it saves, and the
// process exits when they are in, or after 5 seconds (quitAfterSaves). While an editor holds
// changes not saved yet, the close asks first whether to discard them (window_close). From then on
// the window closes when asked: the end of the process closes every window, and a close that
// started the saves again would never end.
#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QMainWindow>

#include <memory>

class CoverPainter;
class RootHost;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The restartable host, once the view tree has started.
  RootHost* host() const { return host_; }
  // Builds the restartable host with a new root view, whose start-up begins at once.
  RootHost* startViewTree();
  // Applies the window settings (size, centre, minimum, colour, title) while still hidden.
  void prepare(QSize size = {1280, 800});
  // Paints the hidden window once, offscreen: the pictures, glyphs and layouts of its first frame
  // are then ready, so that frame follows the window's appearance on the display at once.
  void paintAhead();
  // Where the window's contents go on a display: `wanted` (and at least `minimum`) but within
  // the area less the window frame, the frame centred in the area. Returns the contents' rectangle.
  static QRect placement(QSize wanted, const QRect& area, const QMargins& frame);
  // The minimum size on a display: 400 × 400 or the area less the frame, whichever is smaller.
  static QSize minimumOn(const QRect& area, const QMargins& frame);
  // The first window made, while it lives.
  static MainWindow* instance();
  // The saves of the end are done: closing closes from now on.
  void releaseClose() { closeReleased_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Places the window on the display under the pointer (the primary one when none is).
  void placeOnScreen(const QMargins& frame);

  RootHost* host_ = nullptr;
  // The theme's background, behind the view tree.
  std::unique_ptr<CoverPainter> background_;
  // The background's mean colour: the native window's own, shown before any frame is painted.
  QColor backgroundColour_;
  QSize wanted_{1280, 800};
  bool framePlaced_ = false;
  bool closeReleased_ = false;
};
