// One file kept on disk on a thread of its own, so that the caller never waits for the disk.
//
// Each write replaces the whole file, owner-only, through durable_file::replace (a temporary file
// flushed to the disk and renamed over the old one), so a crash or a power cut at any moment leaves
// either the old file or the new one, never a part. Only the latest write matters: a write asked
// for while an earlier one waits replaces it, and the text of a write is produced on the writer
// thread (`produce`), so that turning a large record into text costs the caller nothing either.
// A failed write is logged once until a write succeeds again; the next write tries anew.
//
// The thread is listed with ThreadStop: the program's end (ThreadStop::stopAll) has it write what
// is still asked for and joins it. A write asked for after that is written on the caller's thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/sdk/core/thread_stop.h"

class BackgroundFileWriter {
 public:
  // What to write: the whole new text, or none to remove the file. Runs on the writer thread.
  using Produce = std::function<std::optional<std::string>()>;

  explicit BackgroundFileWriter(std::filesystem::path file);
  // Writes what is still asked for, then ends the thread.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  const std::filesystem::path& file() const { return file_; }

  // The file as it is on disk now; none when it does not exist or cannot be read.
  std::optional<std::string> read() const;
  // Asks for the file to be replaced by what `produce` returns. Returns at once.
  void write(Produce produce);
  // Waits until every write asked for so far has ended (written or failed), at most `limit`.
  // True when they had.
  bool flush(std::chrono::milliseconds limit);

 private:
  void run();
  // Tells the thread to end once what is asked for is written; it ends when nothing is left.
  void stop();
  void join();
  // Replaces the file with `text`, or removes it; false when that failed (logged).
  bool store(const std::optional<std::string>& text);

  std::filesystem::path file_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Produce pending_;
  std::uint64_t asked_ = 0;    // writes asked for
  std::uint64_t ended_ = 0;    // of them, the ones ended (the latest taken covers the skipped ones)
  bool stopping_ = false;
  bool failing_ = false;       // a failure was logged and no write succeeded since
  bool threadEnded_ = false;  // the thread has returned: a write is made by its caller
  std::thread thread_;
  std::mutex joining_;
  std::optional<ThreadStop> listed_;
};
