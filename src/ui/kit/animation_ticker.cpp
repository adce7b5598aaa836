#include "ui/kit/animation_ticker.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace {

// After a stall (a long frame, a paused view) an ambient animation goes on where it was instead
// of jumping.
constexpr qint64 kMaxAmbientStepMs = 100;

struct Entry {
  QPointer<QWidget> view;
  std::function<bool(qint64)> tick;         // a plain animation
  std::function<void(qint64)> ambientTick;  // an ambient one
  qint64 periodMs = 0;                      // > 0: ambient
  qint64 startMs = -1;                      // plain: the first frame the view was shown
  qint64 timeMs = 0;                        // ambient: its own time
  qint64 lastMs = -1;                       // ambient: the clock at its last step; -1 while stopped
  bool done = false;

  bool ambient() const { return periodMs > 0; }
};

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletMove:
      return true;
    default:
      return false;
  }
}

class Ticker : public QObject {
 public:
  static Ticker& instance() {
    static Ticker* t = new Ticker();  // lives for the process, like the event loop
    return *t;
  }

  void attach(Entry entry) {
    entries_.push_back(std::move(entry));
    wake();
  }

  int count() {
    prune();
    return static_cast<int>(entries_.size());
  }

  bool running() const { return timer_.isActive(); }

  void setResting(QWidget* scope, bool resting) {
    std::erase_if(resting_, [scope](const QPointer<QWidget>& r) { return r.isNull() || r == scope; });
    if (resting) {
      resting_.emplace_back(scope);
    } else {
      wake();
    }
  }

  qint64 setActiveSpan(qint64 ms) { return std::exchange(activeSpanMs_, ms); }

 protected:
  // Watches the whole application: input makes the user active, and a view shown, a window
  // exposed or restored may bring a stopped animation back on the screen.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (isUserInput(type)) {
      lastInputMs_ = clock_.elapsed();
      wake();
    } else if (type == QEvent::Show || type == QEvent::Expose || type == QEvent::WindowStateChange) {
      wake();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Ticker() {
    clock_.start();
    timer_.setInterval(AnimationTicker::kFrameMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { frame(); });
    if (qApp) qApp->installEventFilter(this);
  }

  void wake() {
    if (entries_.empty() || timer_.isActive()) return;
    timer_.start(AnimationTicker::kFrameMs);
  }

  // Shown on the screen: visible, outside every resting scope, in a window that is not minimised
  // and is exposed.
  bool shownOnScreen(const QWidget* view) const {
    if (!view->isVisible()) return false;
    for (const QPointer<QWidget>& scope : resting_) {
      if (scope && (scope == view || scope->isAncestorOf(view))) return false;
    }
    const QWidget* window = view->window();
    if (window->isMinimized()) return false;
    const QWindow* handle = window->windowHandle();
    return !handle || handle->isExposed();
  }

  bool userActive(qint64 now) const { return lastInputMs_ && now - *lastInputMs_ < activeSpanMs_; }

  void prune() {
    std::erase_if(entries_, [](const Entry& e) { return e.view.isNull() || e.done; });
  }

  // Returns whether the entry wants another frame.
  bool stepAmbient(Entry& e, qint64 now, bool active) {
    const bool atRest = e.timeMs % e.periodMs == 0;
    if (!active && atRest) {
      e.lastMs = -1;
      return false;
    }
    if (e.lastMs < 0) {
      e.lastMs = now;  // counts from this frame
      return true;
    }
    if (now - e.lastMs < AnimationTicker::kAmbientFrameMs) return true;
    qint64 next = e.timeMs + qMin(now - e.lastMs, kMaxAmbientStepMs);
    e.lastMs = now;
    if (!active) {
      // Idle: on to the end of this cycle, and no further.
      const qint64 cycleEnd = (e.timeMs / e.periodMs + 1) * e.periodMs;
      next = qMin(next, cycleEnd);
    }
    e.timeMs = next;
    e.ambientTick(next);
    return active || next % e.periodMs != 0;
  }

  void frame() {
    const qint64 now = clock_.elapsed();
    const bool active = userActive(now);
    bool plainWants = false;
    bool ambientWants = false;
    // Ticks may attach new entries; iterate over a snapshot of the count.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (e.view.isNull() || e.done) continue;
      if (!shownOnScreen(e.view)) {
        e.lastMs = -1;
        continue;
      }
      if (e.ambient()) {
        ambientWants = stepAmbient(e, now, active) || ambientWants;
        continue;
      }
      if (e.startMs < 0) e.startMs = now;
      if (e.tick(now - e.startMs)) {
        plainWants = true;
      } else {
        e.done = true;
      }
    }
    prune();
    if (!plainWants && !ambientWants) {
      timer_.stop();
      return;
    }
    const int interval = plainWants ? AnimationTicker::kFrameMs : AnimationTicker::kAmbientFrameMs;
    if (timer_.interval() != interval) timer_.start(interval);
  }

  QTimer timer_;
  QElapsedTimer clock_;
  std::vector<Entry> entries_;
  std::vector<QPointer<QWidget>> resting_;
  std::optional<qint64> lastInputMs_;
  qint64 activeSpanMs_ = AnimationTicker::kActiveSpanMs;
};

}  // namespace

void AnimationTicker::attach(QWidget* view, std::function<bool(qint64)> tick) {
  if (!view || !tick) return;
  Entry entry;
  entry.view = view;
  entry.tick = std::move(tick);
  Ticker::instance().attach(std::move(entry));
}

void AnimationTicker::attachAmbient(QWidget* view, qint64 periodMs, std::function<void(qint64)> tick) {
  if (!view || !tick) return;
  Entry entry;
  entry.view = view;
  entry.ambientTick = std::move(tick);
  entry.periodMs = qMax<qint64>(1, periodMs);
  Ticker::instance().attach(std::move(entry));
}

int AnimationTicker::attachedCount() {
  return Ticker::instance().count();
}

void AnimationTicker::setResting(QWidget* scope, bool resting) {
  if (scope) Ticker::instance().setResting(scope, resting);
}

bool AnimationTicker::running() {
  return Ticker::instance().running();
}

qint64 AnimationTicker::setActiveSpan(qint64 ms) {
  return Ticker::instance().setActiveSpan(ms);
}
