// Timestamps of the start-up's phases, for the start-up benchmark: the window's first frame (the
// loading view), the data-set load, the game-data cache, and the first paint of the home tab's
// view. Costs nothing unless enabled.
#pragma once

#include <functional>

class StartupProbe {
 public:
  enum Phase {
    WindowPainted,
    DataStart,
    DataEnd,
    CacheStart,
    CacheEnd,
    LoadingCleared,
    HomePainted,
    PhaseCount
  };

  // Starts the clock (at the program's entry).
  static void enable();
  static bool enabled();
  // Records the phase's time the first time it is reached in the process (or since rearm).
  static void mark(Phase phase);
  // Forgets the recorded phases and starts the clock again: a restart of the view tree marks
  // them anew.
  static void rearm();
  // Milliseconds from enable() to the phase, or -1 when not reached.
  static double at(Phase phase);
  // Called once, when HomePainted is first marked.
  static inline std::function<void()> onHomePainted;
};
