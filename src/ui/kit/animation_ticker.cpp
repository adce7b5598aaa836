#include "ui/kit/animation_ticker.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <vector>

namespace {

constexpr int kTickerFrameMs = 16;

struct Entry {
  QPointer<QWidget> view;
  std::function<bool(qint64)> tick;
  qint64 startMs = -1;  // set at the first frame the view is visible
};

class Ticker {
 public:
  static Ticker& instance() {
    static Ticker* t = new Ticker();  // lives for the process, like the event loop
    return *t;
  }

  void attach(QWidget* view, std::function<bool(qint64)> tick) {
    entries_.push_back({view, std::move(tick)});
    if (!timer_.isActive()) timer_.start();
  }

  int count() {
    prune();
    return static_cast<int>(entries_.size());
  }

 private:
  Ticker() {
    clock_.start();
    timer_.setInterval(kTickerFrameMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { frame(); });
  }

  void prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.view.isNull() || !e.tick; });
  }

  void frame() {
    const qint64 now = clock_.elapsed();
    // Ticks may attach new entries; iterate over a snapshot of the count.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.view.isNull() || !e.view->isVisible() || !e.tick) continue;
      if (e.startMs < 0) e.startMs = now;
      if (!e.tick(now - e.startMs)) e.tick = nullptr;
    }
    prune();
    if (entries_.empty()) timer_.stop();
  }

  QTimer timer_;
  QElapsedTimer clock_;
  std::vector<Entry> entries_;
};

}  // namespace

void AnimationTicker::attach(QWidget* view, std::function<bool(qint64)> tick) {
  Ticker::instance().attach(view, std::move(tick));
}

int AnimationTicker::attachedCount() {
  return Ticker::instance().count();
}
