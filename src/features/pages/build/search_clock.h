// The redraw of a running search's time on a page: a call on every whole second of the search's
// elapsed time, while the search is working and the page is on screen.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <functional>

class QWidget;

class SearchClock : public QObject {
 public:
  // Follows `page`'s showing and hiding; `onTick` redraws what shows the time.
  SearchClock(QWidget* page, std::function<void()> onTick);

  // Starts the clock unless it is running (an event of the search: it may have started).
  void follow();
  // The next call: on the next whole second of the elapsed time, nothing unless working and shown.
  void schedule();
  void stop() { tick_.stop(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* page_;
  std::function<void()> onTick_;
  QTimer tick_;
};
