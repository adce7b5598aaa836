// One file kept on disk on a thread of its own, so that the caller never waits for the disk.
//
// Each write replaces the whole file through durable_file::replace (a temporary file flushed to
// the disk and renamed over the old one), so a crash or a power cut at any moment leaves either the
// old file or the new one, never a part. Only the latest write matters: a write asked for while an
// earlier one waits replaces it, and the text of a write is produced on the writer thread
// (`produce`), so that turning a large record into text costs the caller nothing either. A writer
// may also gather the writes of a short window into one (`Options::gather`): a burst of changes
// then costs one write, and a crash loses at most that window.
//
// The caller hands a write over without waiting for the writer thread: the pending write is one
// atomic exchange, and the lock the writer thread holds at times is taken only to wake it when
// it is idle. So a writer thread put off the processor never holds up the interface.
//
// A failed write is logged once until a write succeeds again; the next write tries anew. A write
// the disk refused for want of space is also tried again by itself, on the scheduler installed
// when it was asked for (Scheduler::installedShared), after the pauses of fullDiskRetryPause, until
// a write goes through: what was changed last reaches the disk once there is room, without
// waiting for the next change. Without a scheduler only the next write tries anew.
//
// The thread is listed with ThreadStop: the program's end (ThreadStop::stopAll) has it write what
// is still asked for (a write refused for a full disk is tried once more) and joins it. A write
// asked for after that is written on the caller's thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/thread_stop.h"

class Scheduler;

class BackgroundFileWriter {
 public:
  // What to write: the whole new text, or none to remove the file. Runs on the writer thread.
  using Produce = std::function<std::optional<std::string>()>;

  struct Options {
    // Owner-only by default: the files kept this way hold what the user changed.
    durable_file::Rights rights = durable_file::Rights::OwnerOnly;
    // How long the first write of a burst waits for more before it is written; the writes asked
    // for meanwhile are gathered into it. A flush or the end cuts the wait short.
    std::chrono::milliseconds gather{0};
  };

  explicit BackgroundFileWriter(std::filesystem::path file);
  BackgroundFileWriter(std::filesystem::path file, Options options);
  // Writes what is still asked for (a write refused for a full disk is tried once more), then ends
  // the thread. Interface thread, like `write`.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // The file as it is on disk now; none when it does not exist or cannot be read.
  std::optional<std::string> read() const;
  // Asks for the file to be replaced by what `produce` returns. Returns at once. Interface thread:
  // a refusal for a full disk is tried again on the scheduler installed now.
  void write(Produce produce);
  // Waits until every write asked for so far has ended (written or failed), at most `limit`.
  // True when they had.
  bool flush(std::chrono::milliseconds limit);
  // Tries again now the latest write, when a full disk refused it and nothing newer was asked for
  // since. Returns at once.
  void retry();

 private:
  struct Retry;
  // A write asked for: what to write, the scheduler of its retry, and its number.
  struct Job {
    Produce produce;
    std::shared_ptr<Scheduler> scheduler;
    std::uint64_t number = 0;
  };

  // Makes `job` the pending write and wakes the writer thread when it may be idle.
  void hand(std::unique_ptr<Job> job);
  void run();
  // Replaces the file with `text`, or removes it; logs a failure once until a write succeeds.
  durable_file::Result store(const std::optional<std::string>& text);
  // On the writer thread, after a refusal for a full disk: the retry is armed on the interface thread.
  void armRetry(const std::shared_ptr<Scheduler>& scheduler, int refusals);
  // Tells the thread to end once what is asked for is written; it ends when nothing is left.
  void stop();
  void join();
  // After the thread has ended: writes `job` on the caller's thread.
  void writeHere(std::unique_ptr<Job> job);

  std::filesystem::path file_;
  Options options_;
  // The pending write, if any: the caller and the writer thread exchange it without the lock.
  std::atomic<Job*> pending_{nullptr};
  std::atomic<std::uint64_t> asked_{0};  // writes asked for
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t ended_ = 0;    // writes ended (the latest taken covers the ones it replaced)
  int flushing_ = 0;           // callers waiting in `flush`: the gathering window ends at once
  bool stopping_ = false;
  bool failing_ = false;       // a failure was logged and no write succeeded since
  std::unique_ptr<Job> refused_;  // the latest write, refused for a full disk; none once another is taken
  int refusals_ = 0;              // writes refused for a full disk in a row
  bool threadEnded_ = false;      // the thread has returned: a write is made by its caller
  // The armed retry, on the interface thread; it dies with the writer, which cancels it.
  std::shared_ptr<Retry> retry_;
  std::thread thread_;
  std::mutex joining_;
  std::optional<ThreadStop> listed_;
};
