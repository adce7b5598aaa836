// The service client's facade: one class of static members.
//
// This part holds the logging: the "Dizezo" logger, the buffer of lines awaiting the 3-second
// flush, the flush timer and the joined file of the last three days' logs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class Logger;
class LogFiles;
class RepeatTaskScheduler;

class Dizezo {
 public:
  // The service client's logger, "Dizezo".
  static Logger& log();

  // The lines awaiting the next flush (a copy: other threads may be logging meanwhile).
  static std::vector<std::string> logs();
  // The process-wide buffer and daily files behind logs(), in ConfigManager::tmpFolder; tests
  // set its clock.
  static LogFiles& logFiles();

  // Replaces the record listener: cancels the one an earlier call installed, then every record
  // that passes the root level becomes one line in logs() and on standard output. Initialising
  // the client calls this each time.
  static void listenToLogRecords();

  // The process-wide flush scheduler, created on first use.
  static RepeatTaskScheduler& saveTask();
  // Schedules persistLogsToFile every 3 seconds; a timer already running is left alone.
  static void initCronJobs();

  // Appends the buffered lines to today's file in the temporary folder and empties the buffer;
  // nothing is written when the buffer is empty. The write is on disk when this returns.
  static void persistLogsToFile();
  // Joins the last three days' log files into "app_logs.txt" in the temporary folder and returns
  // its path. Throws std::runtime_error when the file cannot be written.
  static std::filesystem::path getRecentLogsFile();
};
