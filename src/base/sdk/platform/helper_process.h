// Runs one of the desktop's helper programs (the mail composer, the browser opener) with an
// argument list, never through a shell, and keeps what it prints from the terminal: such helpers
// try one program after another and report each they cannot find, line by line. Only the last
// line it printed is kept, for the caller's message when it fails.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <string>

namespace helper_process {

struct Outcome {
  bool started = true;
  bool normalExit = true;
  int exitCode = 0;
  std::string error;     // why it did not start or stopped (Qt's text)
  std::string lastLine;  // the last line it printed on either channel, trimmed; may be empty

  bool ok() const { return started && normalExit && exitCode == 0; }
};

// Starts `program` and calls `done` once, on the calling thread, when it has ended or could not
// start. The process lives until it ends, whatever becomes of the caller.
void run(const QString& program, const QStringList& arguments, std::function<void(const Outcome&)> done);

}  // namespace helper_process
