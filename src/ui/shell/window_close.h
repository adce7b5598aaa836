// What a close of the program's window asks for (its title bar's close button, Alt+F4, the window
// manager), defined by the dialog layer beside the quit confirmation.
#pragma once

class QWidget;

namespace window_close {

// Ends the program as the quit confirmation's OK does, the pending saves sent first. While a page
// in `window` holds changes not saved yet (UnsavedEdits), it first asks the question that page's
// back action asks, cancel focused: cancel keeps the window and the changes, OK ends the program.
// A close while that question is open, or while the end is under way, adds nothing.
void request(QWidget* window);

}  // namespace window_close
