#include "base/sdk/core/background_file_writer.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/retry_pause.h"
#include "base/sdk/core/scheduler.h"

namespace {

Logger& writerLog() {
  return Logger::get("FileWriter");
}

}  // namespace

// Lives on the interface thread: made with the writer, armed there from what the writer thread
// posts, and gone with the writer, which cancels its timer.
struct BackgroundFileWriter::Retry {
  BackgroundFileWriter* writer;
  std::unique_ptr<ScheduledTimer> timer;
};

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file)
    : BackgroundFileWriter(std::move(file), Options{}) {}

BackgroundFileWriter::BackgroundFileWriter(std::filesystem::path file, Options options)
    : file_(std::move(file)),
      options_(options),
      retry_(std::make_shared<Retry>(Retry{this, nullptr})),
      thread_([this] { run(); }) {
  listed_.emplace("writer of " + file_.filename().string(), [this] { stop(); }, [this] { join(); });
}

BackgroundFileWriter::~BackgroundFileWriter() {
  listed_.reset();
  stop();
  join();
  retry_.reset();
  delete pending_.exchange(nullptr);  // none: the thread ended with nothing pending
}

void BackgroundFileWriter::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The last chance of a write a full disk refused: there may be room by now.
    Job* none = nullptr;
    if (refused_ && !threadEnded_ && pending_.compare_exchange_strong(none, refused_.get())) refused_.release();
  }
  wake_.notify_all();
}

void BackgroundFileWriter::join() {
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
  hand(std::make_unique<Job>(Job{std::move(produce), Scheduler::installedShared(), ++asked_}));
}

void BackgroundFileWriter::hand(std::unique_ptr<Job> job) {
  // A write still pending means the writer thread has not taken it yet (it is gathering, or writing
  // the one before): it comes back for this one by itself.
  const std::unique_ptr<Job> replaced(pending_.exchange(job.release()));
  if (replaced) return;
  {
    // It may be idle: the lock orders this with its look at `pending_` before it sleeps, so that
    // the wake is not lost. It may also have ended, at the program's end, before it saw this
    // write: then it is written here, after every write the thread took.
    std::lock_guard lock(mutex_);
    if (threadEnded_) {
      writeHere(std::unique_ptr<Job>(pending_.exchange(nullptr)));
      return;
    }
  }
  wake_.notify_all();
}

bool BackgroundFileWriter::flush(std::chrono::milliseconds limit) {
  const std::uint64_t target = asked_.load();
  std::unique_lock lock(mutex_);
  ++flushing_;
  wake_.notify_all();
  const bool ended = done_.wait_for(lock, limit, [&] { return ended_ >= target; });
  --flushing_;
  return ended;
}

void BackgroundFileWriter::retry() {
  std::unique_ptr<Job> job;
  {
    std::lock_guard lock(mutex_);
    if (!refused_ || pending_.load()) return;
    job = std::move(refused_);
  }
  job->number = ++asked_;
  hand(std::move(job));
}

void BackgroundFileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return pending_.load() || stopping_; });
    if (!pending_.load()) {
      // Stopping with nothing left to write.
      threadEnded_ = true;
      done_.notify_all();
      return;
    }
    if (options_.gather.count() > 0 && !stopping_ && flushing_ == 0) {
      // What is asked for meanwhile replaces the pending write: one write for the whole burst.
      wake_.wait_for(lock, options_.gather, [&] { return stopping_ || flushing_ > 0; });
    }
    std::unique_ptr<Job> job(pending_.exchange(nullptr));
    // A newer write than the one refused: the refused one is not tried again.
    refused_.reset();
    lock.unlock();
    const std::uint64_t covers = job->number;
    std::optional<durable_file::Result> done;
    try {
      done = store(job->produce());
    } catch (const std::exception& e) {
      writerLog().severe(file_.filename().string() + " not written: " + e.what());
    }
    // Let go of the text's source before the lock is taken again: that may free a lot.
    const bool refused = done && done->diskFull();
    if (!refused) job.reset();
    lock.lock();
    if (refused) {
      ++refusals_;
      // Unless a newer write is asked for already, which will be tried anyway.
      if (!pending_.load()) {
        if (job->scheduler && !stopping_) armRetry(job->scheduler, refusals_);
        refused_ = std::move(job);
      }
    } else if (done && done->ok()) {
      refusals_ = 0;
    }
    ended_ = std::max(ended_, covers);
    done_.notify_all();
  }
}

void BackgroundFileWriter::writeHere(std::unique_ptr<Job> job) {
  if (!job) return;
  try {
    store(job->produce());
  } catch (const std::exception& e) {
    writerLog().severe(file_.filename().string() + " not written: " + e.what());
  }
  ended_ = std::max(ended_, job->number);
  done_.notify_all();
}

void BackgroundFileWriter::armRetry(const std::shared_ptr<Scheduler>& scheduler, int refusals) {
  const std::chrono::milliseconds pause = fullDiskRetryPause(refusals);
  // The writer may be gone by the time the interface thread gets to this; so may the scheduler.
  scheduler->post([weak = std::weak_ptr<Retry>(retry_), clock = std::weak_ptr<Scheduler>(scheduler), pause] {
    const std::shared_ptr<Retry> retry = weak.lock();
    const std::shared_ptr<Scheduler> scheduler = clock.lock();
    if (!retry || !scheduler) return;
    // A refusal while one is armed (a later change refused too) keeps the armed one's time.
    if (retry->timer && retry->timer->isActive()) return;
    retry->timer = scheduler->singleShot(pause, [writer = retry->writer] { writer->retry(); });
  });
}

durable_file::Result BackgroundFileWriter::store(const std::optional<std::string>& text) {
  const durable_file::Result done =
      text ? durable_file::replace(file_, *text, options_.rights) : durable_file::remove(file_);
  if (done) {
    failing_ = false;
    return done;
  }
  if (!failing_) writerLog().warning(file_.filename().string() + " not written: " + done.message());
  failing_ = true;
  return done;
}
