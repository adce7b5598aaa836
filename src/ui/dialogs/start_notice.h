// What a start that ends before the program's window exists has to tell the user, in a window of
// its own: the program's notification dialog (title, message, OK) filling a small window. A start
// from a desktop menu or launcher has no terminal, so a line on stderr alone reaches nobody.
//
// The texts are the caller's, localised before the window is built (the OK button's label comes
// from the shell's localisation too).
#pragma once

class QString;

namespace start_notice {

// Shows the window and returns once the user has closed it: with its OK, Return, Escape or the
// window manager's close button. Under OLLARO_START_CHECK=1 the window says its texts on stdout
// and is closed as a close button closes it (StartCheck::closeNoticeIfRequested).
void show(const QString& title, const QString& message);

}  // namespace start_notice
