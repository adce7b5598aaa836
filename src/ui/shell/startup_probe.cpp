/*
 * Keeps one process-wide record of phase times, -1 until reached, filled only while enabled.
 */
#include "ui/shell/startup_probe.h"

#include <QtCore/QElapsedTimer>

#include <array>

namespace {

struct State {
  bool enabled = false;
  QElapsedTimer clock;
  std::array<double, StartupProbe::PhaseCount> at{};
  State() { at.fill(-1); }
};

State& state() {
  static State s;
  return s;
}

}  // namespace

void StartupProbe::enable() {
  state().enabled = true;
  state().clock.start();
}

bool StartupProbe::enabled() {
  return state().enabled;
}

void StartupProbe::mark(Phase phase) {
  State& s = state();
  if (!s.enabled || s.at[phase] >= 0) return;
  // Nanoseconds become fractional milliseconds; the early return keeps the first time, so
  // onHomePainted fires at most once per record.
  s.at[phase] = s.clock.nsecsElapsed() / 1e6;
  if (phase == HomePainted && onHomePainted) onHomePainted();
}

void StartupProbe::rearm() {
  State& s = state();
  s.at.fill(-1);
  s.clock.start();
}

double StartupProbe::at(Phase phase) {
  return state().at[phase];
}
