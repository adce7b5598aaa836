#include "base/sdk/service/dizezo.h"

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/log_files.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/service/repeat_task_scheduler.h"

Logger& Dizezo::log() {
  return Logger::get("Dizezo");
}

LogFiles& Dizezo::logFiles() {
  // Never destroyed: worker threads may still log while the process exits.
  static auto* files = new LogFiles([] { return ConfigManager::tmpFolder; }, nullptr);
  return *files;
}

std::vector<std::string> Dizezo::logs() {
  return logFiles().lines();
}

void Dizezo::listenToLogRecords() {
  logFiles().listen();
}

RepeatTaskScheduler& Dizezo::saveTask() {
  // Lives for the process: its timer must never be destroyed after the event loop's objects.
  static auto* scheduler = new RepeatTaskScheduler();
  return *scheduler;
}

void Dizezo::initCronJobs() {
  saveTask().scheduleTask([] { persistLogsToFile(); });
}

void Dizezo::persistLogsToFile() {
  logFiles().persist();
}

std::filesystem::path Dizezo::getRecentLogsFile() {
  return logFiles().joinRecent();
}
