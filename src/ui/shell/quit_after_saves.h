// Ending the program without losing what the user changed last: the pending debounced saves are
// sent at once (a refused save's merge and its second save too) while the window stays up and
// says that it is saving; once they are in, or after kQuitSaveWaitMs, the program ends. Whatever
// has not reached the service by then is kept for the next start
// (StartupBackend::keepUnsentSaves). Interface thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

// How long quitting waits for the saves at most.
inline constexpr int kQuitSaveWaitMs = 5000;

// Starts the end: `quit` (which ends the process) is called once, when the saves are in or the
// wait is over. A second call while one is under way does nothing.
void quitAfterSaves(std::function<void()> quit);
// Whether an end is under way.
bool quitUnderWay();

// What covers the window while quitting waits for the saves: the dimmed window, a spinner and a
// line that says the changes are being saved. It takes every input, so nothing changes any more.
class SavingCover : public QWidget {
  Q_OBJECT

 public:
  explicit SavingCover(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};
