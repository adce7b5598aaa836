// The application shell: entry, window, start-up and the frame every screen lives in.
//
// Rules every page follows (they keep scroll positions, inputs and focus alive, and the program
// free of re-entrancy):
//  - Leaf views (labels, badges, stars, small panels) are FlowWidgets: a notifier's event marks
//    them dirty, they rebuild once on the next event-loop turn, old children go by deleteLater.
//  - Stateful containers (root, tab host, page stacks, pages) never rebuild. On refresh-all,
//    the loading flag, the busy flag or the sub-page depth they refresh in place (Refreshable:
//    re-read state, keep children). Only AppOp::reset recreates the tree below the RootHost.
//  - One full-window overlay layer above the scaffold holds drawers, dialogs, bottom popups and
//    anchored overlays. No top-level QDialog or QMenu, no exec() and no nested QEventLoop:
//    results come by callback or QFuture.
//  - "After the current frame" is the next event-loop turn after pending layout, bound to a
//    context object (AppOp::postFrame).
//
// Layers, outside in: MainWindow → RootHost → ApplicationRoot (runs the start-up) →
// AppRootPage (follows the loading flag) → AppRoot (global context: registry of page stacks,
// tab controller) → MainScaffold (background, RootPage "root" with the ScriptRootWidget and its
// four tab stacks, SubPage "sub") and the OverlayLayer (drawers "drawer" and "enddrawer").
#pragma once

#include <QtCore/QSize>

class MainWindow;
class QWidget;

struct RunOptions {
  QSize windowSize{1280, 800};
  // Show and focus the window once prepared.
  bool show = true;
};

// Sets up what the views need once the application object exists: the notifier bridge and the
// per-user folders. The program and the snapshot tool call it before run.
void prepareApplication();
// Registers the hot keys, prepares the window and starts the view tree (without waiting for
// the start-up). Returns the window.
MainWindow* run(const RunOptions& options = {});
// Shows the window above the others and gives it the keyboard: un-minimised (a maximised window
// stays maximised), raised and activated. The window manager may still only mark it as wanting
// attention.
void bringToFront(QWidget* window);
// A new root view (ApplicationRoot).
QWidget* buildWindow(QWidget* parent);
