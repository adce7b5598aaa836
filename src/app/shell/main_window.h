// The program's one window: 1280 × 800, centred on the screen under the pointer, at least
// 400 × 400, black, titled "Ollaro". Its central view is the restartable host.
//
// Closing it sends the pending debounced saves: the window hides at once and the process exits
// when their replies are in, or after 3 seconds.
#pragma once

#include <QtWidgets/QMainWindow>

class RootHost;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

  // The restartable host, once the view tree has started.
  RootHost* host() const { return host_; }
  // Builds the restartable host with a new root view, whose start-up begins at once.
  RootHost* startViewTree();
  // Applies the window settings (size, centre, minimum, colour, title) while still hidden.
  void prepare(QSize size = {1280, 800});
  // The first window made, while it lives.
  static MainWindow* instance();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  RootHost* host_ = nullptr;
  bool closing_ = false;
};
