// Runs work once a window has shown its first frame, so that a long step on the interface thread
// (the data-set load) never keeps a freshly shown window black.
#pragma once

#include <functional>

class QWidget;

namespace FirstFrame {

// Runs `then` in a later event-loop turn, once `view` has been painted (its frame is then on its
// way to the screen). A view whose window is not shown by the end of the current turn does not
// wait (the window may be shown right after this call, as the program does); `then` is dropped when
// `view` goes first. A view that is never painted (a window minimised by its window manager)
// lets the work go after a second.
void after(QWidget* view, std::function<void()> then);

}  // namespace FirstFrame
