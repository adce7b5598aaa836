// The bridge that delivers notifier events through the Qt event loop of the calling thread.
#pragma once

// Installs a dispatcher that queues each notifier event on the application's event loop
// (a queued call on the application object). Call on the interface thread, with the
// application object created. Events posted when no application exists any more are dropped.
void installQtFlowDispatcher();
