#include "ui/shell/disk_full_notice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include "base/sdk/core/durable_file.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"

namespace disk_full_notice {
namespace {

// Interface thread only.
struct State {
  bool heard = false;   // a full disk was found
  bool ready = false;   // the interface can show a notice
  bool shown = false;   // told this run
};

State& state() {
  static State s;
  return s;
}

void showIfDue() {
  State& s = state();
  if (!s.heard || !s.ready || s.shown) return;
  s.shown = true;
  const ShellData& data = ShellData::current();
  ShellUi::current().showNotify(data.tr("loc_common_disk_full_title", "磁盘已满"),
                                data.tr("loc_common_disk_full", "磁盘已满：设置无法保存"));
}

}  // namespace

void listen() {
  durable_file::setDiskFullListener([] {
    // Found on whichever thread wrote: told on the interface thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QMetaObject::invokeMethod(
        app,
        [] {
          state().heard = true;
          showIfDue();
        },
        Qt::QueuedConnection);
  });
}

void ready() {
  state().ready = true;
  showIfDue();
}

void resetForTests() {
  state() = State{};
}

}  // namespace disk_full_notice
