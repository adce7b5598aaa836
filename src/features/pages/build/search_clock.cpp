/*
 * Keeps a single-shot timer on whole seconds of a running search's elapsed time: each timeout
 * calls onTick and schedules the next, and the page's Show and Hide events, seen through an event
 * filter, start and stop it.
 */
#include "features/pages/build/search_clock.h"

#include <QtCore/QEvent>
#include <QtWidgets/QWidget>

#include "features/pages/build/search_control.h"

SearchClock::SearchClock(QWidget* page, std::function<void()> onTick)
    : QObject(page), page_(page), onTick_(std::move(onTick)) {
  tick_.setSingleShot(true);
  connect(&tick_, &QTimer::timeout, this, [this] {
    if (onTick_) onTick_();
    schedule();
  });
  page_->installEventFilter(this);
}

void SearchClock::follow() {
  if (!tick_.isActive()) schedule();
}

void SearchClock::schedule() {
  tick_.stop();
  // The timer is stopped first, so a page that is hidden or a search that is not working leaves no
  // tick pending.
  if (!page_->isVisible() || SearchControl::current().state() != BuildSimulatorState::Working) return;
  const std::int64_t elapsed = SearchControl::current().elapsedMilliseconds();
  // The first redraw lands on the next whole second of the search's time, then every second.
  const auto toNext = static_cast<int>(1000 - elapsed % 1000);
  tick_.start(toNext > 0 ? toNext : 1000);
}

bool SearchClock::eventFilter(QObject* watched, QEvent* event) {
  if (watched == page_) {
    if (event->type() == QEvent::Show) schedule();
    if (event->type() == QEvent::Hide) stop();
  }
  return QObject::eventFilter(watched, event);
}
