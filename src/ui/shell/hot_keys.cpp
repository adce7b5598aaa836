#include "ui/shell/hot_keys.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUuid>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include "base/sdk/core/logger.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"
#include "ui/shell/startup_backend.h"

namespace {

// The blue accent of the no-update notice.

std::map<int, HotKeys::HotKey>& table() {
  static std::map<int, HotKeys::HotKey> keys;
  return keys;
}

HotKeys*& filter() {
  static HotKeys* instance = nullptr;
  return instance;
}

QString keyName(int key) {
  switch (key) {
    case Qt::Key_F4:
      return "F4";
    case Qt::Key_F5:
      return "F5";
    case Qt::Key_F10:
      return "F10";
  }
  return QString::number(key);
}

}  // namespace

void HotKeys::unregisterAll() {
  table().clear();
  if (filter()) {
    qApp->removeEventFilter(filter());
    delete filter();
    filter() = nullptr;
  }
}

void HotKeys::registerAll() {
  unregisterAll();
  const auto add = [](int key, std::function<void()> action) {
    table()[key] = HotKey{key, QUuid::createUuid().toString(QUuid::WithoutBraces), std::move(action)};
  };
  add(Qt::Key_F5, &HotKeys::toggleDebugMode);
  add(Qt::Key_F4, &HotKeys::checkForUpdates);
  add(Qt::Key_F10, [] {});
  filter() = new HotKeys;
  qApp->installEventFilter(filter());
}

const std::map<int, HotKeys::HotKey>& HotKeys::registered() {
  return table();
}

QString HotKeys::describe(const HotKey& hotKey) {
  QJsonObject json;
  json["identifier"] = hotKey.identifier;
  json["key"] = keyName(hotKey.key);
  json["modifiers"] = QJsonArray();
  json["scope"] = "inapp";
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

bool HotKeys::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  // The first widget a key event reaches is the focused one; taking it there means no widget
  // acts on our hot keys. Only while that widget's window is active.
  if (!watched->isWidgetType()) return false;
  QWidget* window = static_cast<QWidget*>(watched)->window();
  if (!window || window != QApplication::activeWindow()) return false;
  // Not in a modal window (a file dialog): the program behind it takes no input meanwhile.
  if (QApplication::activeModalWidget()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const auto it = table().find(key->key());
  if (it == table().end() || key->isAutoRepeat()) return false;
  const HotKey hotKey = it->second;  // the action may re-register
  if (type == QEvent::KeyPress) {
    consolePrint("onKeyDown+" + describe(hotKey).toStdString());
    if (hotKey.onKeyDown) hotKey.onKeyDown();
  } else {
    consolePrint("onKeyUp+" + describe(hotKey).toStdString());
  }
  return true;
}

void HotKeys::toggleDebugMode() {
  const bool on = !Init::debugMode();
  Init::setDebugMode(on);
  GlobalState::instance().refreshAll.rebuild();
  ShellUi::current().showWarning(QString::fromUtf8("dev模式： ") + QString::fromUtf8(on ? "打开" : "关闭"),
                                 std::nullopt);
}

void HotKeys::checkForUpdates() {
  Notify::checkUpdate([] {
    // Restarts whatever the download's result: a complete set is taken into use, an incomplete
    // one is not.
    StartupBackend::current().downloadConfigs().then(qApp, [](bool) { Notify::restartWithLoading(); });
  });
}
