// The process-wide state of the shell. Created on first use; a restart of the view tree keeps it.
#pragma once

#include <memory>

#include "base/flow/flow_state.h"
#include "ui/shell/global_key.h"

class AppRoot;
class MainScaffold;

class GlobalState {
 public:
  static GlobalState& instance();

  // The global context: the inner application root. Dialogs, URL navigation and restarts start
  // from it (AppOp::context).
  GlobalKey<AppRoot> contextKey;
  // Refresh-all: every stateful view below the inner root re-reads its state.
  FlowVoid refreshAll;
  // Data not loaded yet: the tab pages show progress indicators.
  FlowBool loading{true};
  // 1 while a page of the sub-page layer is open, 0 otherwise; changes refresh the root layer.
  FlowInt subDepth{0};
  // The weapon type last chosen in the related-weapons panels of the detail pages.
  int relatedWeaponType = 0;
  // The main scaffold, which opens the main drawer and the end drawer (AppOp::drawerContext).
  GlobalKey<MainScaffold> scaffoldKey;

  // Starts over as a new process would (tests only; no view may be alive).
  static void resetForTests();
};
