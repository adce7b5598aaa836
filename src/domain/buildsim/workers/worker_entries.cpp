#include "domain/buildsim/workers/worker_entries.h"

#include <deque>
#include <exception>
#include <string>

#include "base/buildsim/records/search_log.h"
#include "base/sdk/core/log_repeat_scope.h"
#include "domain/buildsim/workers/build_simulator_extra_skills_worker.h"
#include "domain/buildsim/workers/message_port.h"

namespace {

MainSubMessageType replyTypeOf(BuildWorkerState outcome) {
  switch (outcome) {
    case BuildWorkerState::WorkTimerFired:
      return MainSubMessageType::RespWorkerResultsSync;
    case BuildWorkerState::WorkPaused:
      return MainSubMessageType::RespWorkerPaused;
    case BuildWorkerState::WorkResultsLimit:
      return MainSubMessageType::RespWorkerResultsReachLimit;
    default:
      return MainSubMessageType::RespWorkerCalculationFinished;
  }
}

// A job that throws must not take the thread (and with it the program) down: the worker logs it
// and ends the job with what it found so far.
template <class Run>
BuildWorkerState guarded(const BuildSimulatorWorker& worker, Run&& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    searchLog().severe("worker#" + std::to_string(worker.id) + " job failed: " + error.what());
  } catch (...) {
    searchLog().severe("worker#" + std::to_string(worker.id) + " job failed");
  }
  return BuildWorkerState::WorkFinished;
}

// The zero-length delay after a results sync: what is already queued takes effect now.
void drainQueued(BuildSimulatorWorker& worker, WorkerControl& control, std::deque<MainSubMessage>& deferred) {
  while (std::optional<MainSubMessage> message = control.inbox->poll()) {
    if (message->type == MainSubMessageType::PauseWorker) {
      worker.pauseRequested = true;
    } else if (message->type == MainSubMessageType::ResumeWorker) {
      // The search resumes right after this anyway.
      worker.pauseRequested = false;
    } else {
      deferred.push_back(std::move(*message));
    }
  }
}

// Requests that arrive while a job runs wait until the job's next reply; the ones other than
// pause and resume wait for the job's end.
class WorkerLoop {
 public:
  WorkerLoop(BuildSimulatorWorker& worker, BuildSimulatorExtraSkillsWorker* extra, WorkerControl& control)
      : worker_(worker), extra_(extra), control_(control) {}

  void run(const MainSubMessage& start) {
    if (start.port) {
      start.port->send({"", control_.inbox, MainSubMessageType::RespWorkerCreated, start.id});
    }
    for (;;) {
      std::optional<MainSubMessage> message;
      if (!deferred_.empty()) {
        message = std::move(deferred_.front());
        deferred_.pop_front();
      } else {
        message = control_.inbox->receive();
      }
      if (!message || control_.cancelled()) return;
      handle(*message);
    }
  }

 private:
  void handle(const MainSubMessage& message) {
    // One request runs a search (or its next part) to its reply: a condition met once per check
    // or per level is logged once for it, with a count.
    LogRepeatScope repeats;
    if (extra_) consolePrint("handle message: " + toString(message.type));
    // A walk on several threads is not stopped for a time slice: each slice's builds leave while
    // it goes on, and what was queued meanwhile takes effect as after any results sync.
    worker_.onSliceEnd = [this, &message] {
      if (control_.cancelled() || !message.port) return;
      message.port->send(
          {worker_.takeResults(), control_.inbox, MainSubMessageType::RespWorkerResultsSync, message.id});
      drainQueued(worker_, control_, deferred_);
      worker_.resetTimer();
    };
    switch (message.type) {
      case MainSubMessageType::RevokeWorker: {
        const BuildWorkerState outcome = guarded(worker_, [&] {
          worker_.load = WorkerLoad::fromJsonText(message.payload);
          if (extra_) {
            extra_->initLoad();
            return extra_->start(message);
          }
          worker_.initLoad();
          return worker_.start();
        });
        workerSendMessage(worker_, control_, message, outcome, deferred_);
        break;
      }
      case MainSubMessageType::PauseWorker:
        worker_.pauseRequested = true;
        break;
      case MainSubMessageType::ResumeWorker: {
        worker_.pauseRequested = false;
        const BuildWorkerState outcome = guarded(worker_, [&] { return worker_.restore(); });
        workerSendMessage(worker_, control_, message, outcome, deferred_);
        break;
      }
      default:
        break;
    }
    worker_.onSliceEnd = nullptr;
  }

  BuildSimulatorWorker& worker_;
  BuildSimulatorExtraSkillsWorker* extra_;
  WorkerControl& control_;
  std::deque<MainSubMessage> deferred_;
};

}  // namespace

void workerSearchBuilds(MainSubMessage start, WorkerControl& control) {
  BuildSimulatorWorker worker(start.id, control.makeClock ? control.makeClock() : nullptr, &control.cancel);
  worker.setSearchThreads(control.searchThreads);
  if (control.helperDelayMs >= 0) worker.setHelperDelay(std::chrono::milliseconds(control.helperDelayMs));
  WorkerLoop(worker, nullptr, control).run(start);
}

void workerSearchExtraSkills(MainSubMessage start, WorkerControl& control) {
  BuildSimulatorExtraSkillsWorker worker(start.id, nullptr, &control.cancel);
  worker.port = control.inbox;
  WorkerLoop(worker, &worker, control).run(start);
}

void workerSendMessage(BuildSimulatorWorker& worker, WorkerControl& control, const MainSubMessage& request,
                       BuildWorkerState outcome, std::deque<MainSubMessage>& deferred) {
  auto* extra = dynamic_cast<BuildSimulatorExtraSkillsWorker*>(&worker);
  for (;;) {
    if (outcome == BuildWorkerState::WorkCancelled || control.cancelled() || !request.port) return;
    std::string payload = extra ? extra->takeFoundCodes() : worker.takeResults();
    request.port->send({std::move(payload), control.inbox, replyTypeOf(outcome), request.id});
    if (outcome != BuildWorkerState::WorkTimerFired) return;
    drainQueued(worker, control, deferred);
    outcome = guarded(worker, [&] { return worker.restore(); });
  }
}
