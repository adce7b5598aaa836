// Waiting, without sleeping, until the interface has nothing left to do: the data is loaded,
// no navigation event waits for its page stack, no animation of finite length runs (running ones
// are driven to their end) and no registered work (such as picture downloads) is under way.
// Endless animations (spinners, loops, animations that restart themselves) never end, so they
// do not hold the wait: the picture shows them at whatever frame they are. Used by the snapshot
// tool and tests.
#pragma once

#include <functional>

class QWidget;

class UiIdle {
 public:
  // Adds a check that answers true while some work is still under way.
  static void addBusyCheck(std::function<bool()> busy);
  // Runs the event loop until `window` is idle for a few turns in a row, or `timeoutMs` passed;
  // returns whether it became idle.
  static bool waitUntilIdle(QWidget* window, int timeoutMs = 20000);
};
