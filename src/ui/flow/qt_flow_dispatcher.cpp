/*
 * Routes notifier tasks into Qt's event loop; each runs on a later turn, not inside the notifier.
 */
#include "ui/flow/qt_flow_dispatcher.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include "base/flow/flow_dispatcher.h"

void installQtFlowDispatcher() {
  setFlowDispatcher([](FlowTask task) {
    if (auto* app = QCoreApplication::instance()) {
      QMetaObject::invokeMethod(app, std::move(task), Qt::QueuedConnection);
    }
  });
}
