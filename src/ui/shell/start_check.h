// A headless check of the program's start, for CI (tools/run.sh with OLLARO_START_CHECK=1 in the
// environment): once the home tab has painted, the program says which data set it runs on and
// closes its window the way a user does, so the exit status tells whether it also ended cleanly.
// A start that ends with a notice window instead (another copy runs but does not answer) says
// what the window says and closes it the same way.
#pragma once

class QString;
class QWidget;

class StartCheck {
 public:
  // At the program's entry, before the window is built: does nothing unless OLLARO_START_CHECK=1.
  // The check fails (exit status 1, one line on stderr) when the home view is not shown within
  // two minutes or is shown on a data set other than the installed one.
  static void armIfRequested();
  // OLLARO_START_CHECK=1 is in the environment.
  static bool requested();
  // A notice window a start shows before ending: with OLLARO_START_CHECK=1, once it has painted,
  // says "Start check: a window says: " and `text` on stdout and closes the window as a window
  // manager's close button does. Does nothing otherwise.
  static void closeNoticeIfRequested(QWidget* window, const QString& text);
};
