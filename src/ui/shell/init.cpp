/*
 * Keeps the process's start-up state in function-local statics. The developer mode is read from
 * the shell data once and then cached, and each read or change of it also sets the console log
 * level. The busy flag is a FlowBool whose listeners are rebuilt on each set. The configured
 * client version string is split into integer parts.
 */
#include "ui/shell/init.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "base/sdk/core/logger.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/startup_backend.h"

namespace {

std::optional<bool>& debugModeSlot() {
  static std::optional<bool> value;
  return value;
}

}  // namespace

bool Init::debugMode() {
  std::optional<bool>& value = debugModeSlot();
  // Read only once; later calls return the cached value until setDebugMode or resetForTests
  // changes it.
  if (!value) {
    value = ShellData::current().readDebugMode();
    showLogOnConsole(*value);
  }
  return *value;
}

void Init::setDebugMode(bool on) {
  debugModeSlot() = on;
  ShellData::current().writeDebugMode(on);
  showLogOnConsole(on);
}

void Init::showLogOnConsole(bool everything) {
  // Developers see every record; a user's console gets what may need their attention only.
  setConsoleLevel(everything ? LogLevel::ALL : LogLevel::INFO);
}

FlowBool& Init::globalWaiting() {
  static FlowBool waiting{false};
  return waiting;
}

void Init::setGlobalWaiting(bool busy) {
  FlowBool& waiting = globalWaiting();
  waiting.value = busy;
  waiting.rebuild();
}

void Init::initialize() {
  StartupBackend& backend = StartupBackend::current();
  backend.initAnalytics();
  Notify::initNotify();
  backend.initCache();
}

std::vector<std::int64_t> Init::parseClientVersion() {
  std::vector<std::int64_t> parts;
  std::string_view version = Dizezo::config.clientVersion;
  // Each dot-separated piece becomes one part: "2.x.+7" gives 2, 0 (not an integer), 7, while
  // "1.4" gives 1, 4 and then a 0 padded to make three; a piece that overflows int64 also gives 0.
  while (true) {
    const std::size_t dot = version.find('.');
    const std::string_view part = version.substr(0, dot);
    std::int64_t value = 0;
    const char* begin = part.data();
    if (!part.empty() && part.front() == '+') ++begin;
    const auto [end, error] = std::from_chars(begin, part.data() + part.size(), value);
    parts.push_back(error == std::errc() && end == part.data() + part.size() ? value : 0);
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  while (parts.size() < 3) parts.push_back(0);
  return parts;
}

void Init::resetForTests() {
  debugModeSlot().reset();
  setConsoleLevel(LogLevel::INFO);
  // Sets the value without rebuild, so no listener runs.
  globalWaiting().value = false;
}
