/*
 * Turns a type into text, e.g. PauseWorker gives "MainSubMessageType.PauseWorker". kNames must
 * follow the enum's order, and a value past the table gives "unknown".
 */
#include "domain/buildsim/workers/main_sub_message.h"

#include <iterator>

std::string toString(MainSubMessageType type) {
  static constexpr const char* kNames[] = {
      "CreateWorker",          "RevokeWorker",
      "PauseWorker",           "ResumeWorker",
      "RespWorkerCreated",     "RespWorkerCalculationFinished",
      "RespWorkerResultsSync", "RespWorkerResultsReachLimit",
      "RespWorkerPaused",
  };
  const auto index = static_cast<std::size_t>(type);
  return std::string("MainSubMessageType.") + (index < std::size(kNames) ? kNames[index] : "unknown");
}
