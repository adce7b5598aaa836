/*
 * Owns a writer thread that takes the latest text producer, runs it outside the lock and stores
 * the text durably. asked_ and ended_ count writes, so flush can wait for those asked so far.
 * After stop the thread drains and ends, and later writes then run on the caller's thread.
 */
#include "base/sdk/core/background_file_writer.h"

#include <fstream>
#include <sstream>

#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/logger.h"

namespace {

Logger& writerLog() {
  return Logger::get("FileWriter");
}

}  // namespace

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file)
    : file_(std::move(file)), thread_([this] { run(); }) {
  listed_.emplace("writer of " + file_.filename().string(), [this] { stop(); }, [this] { join(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
  // The listing's stop and join callbacks capture this object, so the listing is dropped before
  // the object goes away.
  listed_.reset();
  stop();
  join();
}

void BackgroundFileWriter::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
}

void BackgroundFileWriter::join() {
  // The destructor and the program's end may both join; the lock makes the second call a no-op.
  std::lock_guard lock(joining_);
  if (thread_.joinable()) thread_.join();
}

std::optional<std::string> BackgroundFileWriter::read() const {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

void BackgroundFileWriter::write(Produce produce) {
  std::unique_lock lock(mutex_);
  ++asked_;
  if (stopping_) {
    // The thread ends, or has, at the program's end: written here, once it has written what it
    // was asked before, so that the latest text is the one that stays.
    done_.wait(lock, [&] { return threadEnded_; });
    // The mutex stays held through the write, so late writes from several threads run one after
    // another.
    const std::uint64_t covers = asked_;
    try {
      store(produce());
    } catch (const std::exception& e) {
      writerLog().severe(file_.filename().string() + " not written: " + e.what());
    }
    ended_ = covers;
    done_.notify_all();
    return;
  }
  // Replaces any write still pending: if 1, 2 and 3 are asked while 1 is being written, 2 is
  // dropped, and ending 3 sets ended_ to 3.
  pending_ = std::move(produce);
  lock.unlock();
  wake_.notify_all();
}

bool BackgroundFileWriter::flush(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  const std::uint64_t target = asked_;
  return done_.wait_for(lock, limit, [&] { return ended_ >= target; });
}

void BackgroundFileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return pending_ || stopping_; });
    if (!pending_) {
      // Stopping with nothing left to write.
      threadEnded_ = true;
      done_.notify_all();
      return;
    }
    Produce produce = std::move(pending_);
    pending_ = nullptr;
    const std::uint64_t covers = asked_;
    lock.unlock();
    std::optional<std::string> text;
    bool produced = true;
    try {
      text = produce();
    } catch (const std::exception& e) {
      writerLog().severe(file_.filename().string() + " not written: " + e.what());
      // A failed produce still ends the write below, so flush does not wait for it forever.
      produced = false;
    }
    if (produced) store(text);
    lock.lock();
    ended_ = covers;
    done_.notify_all();
  }
}

bool BackgroundFileWriter::store(const std::optional<std::string>& text) {
  // Only its owner may read the file: it holds what the user changed.
  const durable_file::Result done = text ? durable_file::replace(file_, *text, durable_file::Rights::OwnerOnly)
                                         : durable_file::remove(file_);
  if (done) {
    failing_ = false;
    return true;
  }
  // Three failures in a row log one warning; a success rearms it.
  if (!failing_) writerLog().warning(file_.filename().string() + " not written: " + done.message());
  failing_ = true;
  return false;
}
