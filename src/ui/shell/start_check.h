// A headless check of the program's start, for CI (tools/run.sh with OLLARO_START_CHECK=1 in the
// environment): once the home tab has painted, the program says which data set it runs on and
// closes its window the way a user does, so the exit status tells whether it also ended cleanly.
#pragma once

class StartCheck {
 public:
  // At the program's entry, before the window is built: does nothing unless OLLARO_START_CHECK=1.
  // The check fails (exit status 1, one line on stderr) when the home view is not shown within
  // two minutes or is shown on a data set other than the installed one.
  static void armIfRequested();
};
