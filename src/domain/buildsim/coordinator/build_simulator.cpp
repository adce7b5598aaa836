#include "domain/buildsim/coordinator/build_simulator.h"

#include <atomic>
#include <chrono>
#include <exception>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/search_log.h"
#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "domain/buildsim/workers/worker_entries.h"

namespace {

// Worker ids are never reused: one counter for the whole process.
std::atomic<std::int64_t> nextWorkerId{1};

std::vector<GearBuild> decodeBuilds(const std::string& payload) {
  const nlohmann::ordered_json json = bounded_json::parseOrdered(payload);
  if (!json.is_object()) throw DecodeError("results payload is not a JSON object");
  std::vector<GearBuild> builds;
  const auto it = json.find("builds");
  if (it == json.end() || !it->is_array()) return builds;
  builds.reserve(it->size());
  for (const auto& build : *it) builds.push_back(GearBuild::fromJson(build));
  return builds;
}

}  // namespace

BuildSimulator::BuildSimulator(BuildSimulatorServices services) : services_(std::move(services)) {
  _initWorkers();
}

BuildSimulator::~BuildSimulator() {
  if (receivePort) receivePort->close();
  if (receivePortExtra) receivePortExtra->close();
  for (auto& [id, worker] : workers) {
    if (worker->isolate) worker->isolate->kill();
  }
  for (auto& thread : dying_) thread->join();
  // The workers' threads are joined as their records go.
}

void BuildSimulator::_initWorkers() {
  receivePort = std::make_shared<LoopPort>(
      services_.loop, [this](MainSubMessage message) { handleWorkerMessage(std::move(message)); });
  receivePortExtra = std::make_shared<LoopPort>(
      services_.loop, [this](MainSubMessage message) { handleExtraSearchMessage(std::move(message)); });
  basicWorker = startWorker(&workerSearchBuilds, receivePort);
  for (std::size_t i = 0; i < kExtraWorkerCount; ++i) {
    extraWorkers.push_back(startWorker(&workerSearchExtraSkills, receivePortExtra));
  }
  searchLog().fine("[配装器] Workers创建完毕");
}

std::shared_ptr<WorkerData> BuildSimulator::startWorker(WorkerEntry entry, const SendPort& answerPort) {
  auto worker = std::make_shared<WorkerData>();
  worker->id = nextWorkerId.fetch_add(1);
  // Registered before the thread can answer: its handshake is handled on this thread's loop,
  // after this returns.
  workers[worker->id] = worker;
  worker->isolate = std::make_unique<WorkerThread>(
      "worker#" + std::to_string(worker->id), entry,
      MainSubMessage{"", answerPort, MainSubMessageType::CreateWorker, worker->id},
      entry == &workerSearchBuilds ? services_.makeBuildClock : nullptr,
      entry == &workerSearchBuilds ? services_.searchThreads : 1, services_.helperDelayMs);
  searchLog().finest("添加worker: #" + std::to_string(worker->id) +
                     " workers: " + std::to_string(workers.size()));
  return worker;
}

void BuildSimulator::cleanWorkers() {
  receivePort->close();
  receivePortExtra->close();
  ++generation_;
  replies_.clear();
  // A step posted before the stop never runs: the next reply starts its own.
  pumpPosted_ = false;
  for (auto& [id, worker] : workers) {
    if (!worker->isolate) continue;
    worker->isolate->kill();
    dying_.push_back(std::move(worker->isolate));
  }
  // Join the threads that have already unwound; the others are joined at a later stop or at exit.
  std::erase_if(dying_, [](const std::unique_ptr<WorkerThread>& thread) {
    if (!thread->finished()) return false;
    thread->join();
    return true;
  });
  extraWorkers.clear();
  workers.clear();
  pendingWorkers.clear();
  phaseFound_.clear();
  progressTable.clear();
  extraProgress = 0;
  searchLog().fine("[配装器] Workers已销毁");
}

void BuildSimulator::_resetWorkers() {
  cleanWorkers();
  _initWorkers();
}

void BuildSimulator::resetSearch() {
  _resetWorkers();
  changeState(BuildSimulatorState::Preparing);
}

void BuildSimulator::changeState(BuildSimulatorState next) {
  state = next;
  if (onStateChanged) onStateChanged(*this, next);
}

void BuildSimulator::checkWorkers() {
  for (const auto& [id, worker] : workers) {
    if (!worker->ready) return;
  }
  changeState(BuildSimulatorState::Ended);
}

void BuildSimulator::notifyResults(const GearBuildSummaryList& summaries) {
  if (onResults) onResults(*this, summaries);
}

void BuildSimulator::reuseSearch(std::int64_t workerId, const WorkerLoad& load, const SendPort& answerPort) {
  const auto it = workers.find(workerId);
  if (it == workers.end() || !it->second->sendPort) return;
  it->second->sendPort->send({load.toJsonText(), answerPort, MainSubMessageType::RevokeWorker, workerId});
}

void BuildSimulator::handshake(const MainSubMessage& message) {
  const auto it = workers.find(message.id);
  if (it == workers.end()) return;
  searchLog().finest("messageId: " + std::to_string(message.id) +
                     " worker id: " + std::to_string(it->second->id));
  it->second->sendPort = message.port;
  it->second->ready = true;
  checkWorkers();
}

// A start that fails would otherwise leave the coordinator Working with no reply to come: the
// search ends at once and the pages can show why.
void BuildSimulator::startFailed(const std::exception& error) {
  consolePrint(std::string(error.what()) + " \n ");
  searchLog().severe(std::string("search could not start: ") + error.what());
  lastError = error.what();
  changeState(BuildSimulatorState::Ended);
}

void BuildSimulator::beginSearch(WorkerUserSettings settings) {
  try {
    lastError.clear();
    stopwatch.reset();
    stopwatch.start();
    results.clear();
    sharedGears_.clear();
    extraPhase_ = -1;
    changeState(BuildSimulatorState::Working);
    if (!services_.makeWorkerCache) throw std::logic_error("no worker cache to search");
    // The job text carries the whole worker cache: written over the next turns.
    sendJobInSteps(basicWorker->id,
                   std::make_shared<const WorkerLoad>(services_.makeWorkerCache(), std::move(settings), 3000),
                   receivePort);
  } catch (const std::exception& error) {
    stopwatch.stop();
    startFailed(error);
  }
}

void BuildSimulator::handleWorkerMessage(MainSubMessage message) {
  searchLog().finest("handle worker " + std::to_string(message.id) + " message : " + toString(message.type));
  searchLog().finest(std::to_string(workers.size()) + " workers");
  switch (message.type) {
    case MainSubMessageType::RespWorkerCreated:
      handshake(message);
      break;
    case MainSubMessageType::RespWorkerResultsSync:
      searchLog().finest("Worker" + std::to_string(message.id) + " 同步数据");
      takeResults(message);
      break;
    case MainSubMessageType::RespWorkerCalculationFinished:
      takeResults(message);
      break;
    case MainSubMessageType::RespWorkerResultsReachLimit:
      searchLog().finest("Worker" + std::to_string(message.id) + " 已达到数量上限");
      takeResults(message);
      break;
    default:
      break;
  }
}

void BuildSimulator::takeResults(MainSubMessage& message) {
  if (state != BuildSimulatorState::Working) {
    searchLog().finest("worker#" + std::to_string(message.id) + " discarding results. [status: " +
                       toString(state) + "] [results: " + std::to_string(results.size()) + "]");
    return;
  }
  PendingReply reply;
  reply.workerId = message.id;
  reply.type = message.type;
  if (auto lines = splitResultLines(message.payload)) {
    reply.buildTexts = std::move(*lines);
    reply.payload = std::move(message.payload);
  } else {
    try {
      reply.builds = decodeBuilds(message.payload);
    } catch (const std::exception& error) {
      // A reply that cannot be read still ends its part of the search.
      searchLog().severe("worker#" + std::to_string(message.id) +
                         " sent unreadable results: " + error.what());
    }
  }
  replies_.push_back(std::move(reply));
  if (!pumpPosted_) pumpReplies();
}

// Summaries are made on this thread as each reply arrives. A large reply is read and summarised
// in steps of at most kReplyChunk builds, yielding to the loop once the budget is spent, so the
// interface keeps drawing; its results are still handed on in one call.
void BuildSimulator::pumpReplies() {
  pumpPosted_ = false;
  const auto started = std::chrono::steady_clock::now();
  const auto budget = std::chrono::milliseconds(services_.replyBudgetMs);
  // At least one step per turn, so a zero budget still moves on.
  auto yieldIfSpent = [&] {
    if (std::chrono::steady_clock::now() - started < budget) return false;
    pumpPosted_ = true;
    postNextTurn([this] { pumpReplies(); });
    return true;
  };
  while (!replies_.empty()) {
    PendingReply& reply = replies_.front();
    if (reply.next < reply.size()) {
      // A summary reads many table rows: 200 of them can take longer than a frame, so the
      // budget is looked at after every build.
      const std::size_t end = std::min(reply.size(), reply.next + kReplyChunk);
      while (reply.next < end) {
        std::optional<GearBuild> build = nextBuild(reply);
        if (build) {
          reply.summaries.push_back(services_.summarize ? services_.summarize(std::move(*build)) : nullptr);
        }
        if (std::chrono::steady_clock::now() - started >= budget) break;
      }
      if (reply.next < reply.size()) {
        if (yieldIfSpent()) return;
        continue;
      }
      // Handing on runs the result store's filter over the whole batch: not in a turn whose
      // budget the summaries have spent.
      if (yieldIfSpent()) return;
    }
    PendingReply done = std::move(reply);
    replies_.pop_front();
    // Freeing a large reply's text returns many pages at once: done in a turn of its own.
    if (done.payload.size() > kLargeReplyText) {
      auto text = std::make_shared<std::string>();
      text->swap(done.payload);
      services_.loop->post([text = std::move(text)] {});
      done.buildTexts = {};
    }
    finishReply(done);
    if (!replies_.empty() && yieldIfSpent()) return;
  }
}

void BuildSimulator::sendJobInSteps(std::int64_t workerId, std::shared_ptr<const WorkerLoad> job,
                                    const SendPort& port, std::function<void()> then) {
  auto write = std::make_shared<JobWrite>(workerId, std::move(job), port, std::move(then));
  postNextTurn([this, write] { writeJobStep(write); });
}

void BuildSimulator::writeJobStep(const std::shared_ptr<JobWrite>& write) {
  const auto started = std::chrono::steady_clock::now();
  // Half the budget: one step (the largest table, the final text) can take about as long as the
  // budget itself.
  const auto budget = std::chrono::microseconds(services_.replyBudgetMs * 1000 / 2);
  try {
    while (!write->writer.step()) {
      if (std::chrono::steady_clock::now() - started >= budget) {
        postNextTurn([this, write] { writeJobStep(write); });
        return;
      }
    }
  } catch (const std::exception& error) {
    stopwatch.stop();
    startFailed(error);
    return;
  }
  const auto it = workers.find(write->workerId);
  if (it != workers.end() && it->second->sendPort) {
    it->second->sendPort->send(
        {write->writer.takeText(), write->port, MainSubMessageType::RevokeWorker, write->workerId});
  }
  if (write->then) write->then();
}

void BuildSimulator::postNextTurn(std::function<void()> step) {
  services_.loop->post(
      [this, alive = std::weak_ptr<int>(lifetime_), generation = generation_, step = std::move(step)] {
        if (alive.lock() && generation == generation_) step();
      });
}

void BuildSimulator::shareGears(GearBuild& build, const nlohmann::ordered_json& json) {
  const auto gears = json.find("gears");
  if (gears == json.end() || !gears->is_array() || gears->size() != GearBuild::kPositions) return;
  for (std::size_t i = 0; i < GearBuild::kPositions; ++i) {
    if (!build.gears[i]) continue;
    const auto [it, added] = sharedGears_.try_emplace((*gears)[i].dump(), build.gears[i]);
    if (!added) build.gears[i] = it->second;
  }
}

std::optional<GearBuild> BuildSimulator::nextBuild(PendingReply& reply) {
  const std::size_t index = reply.next++;
  if (reply.buildTexts.empty()) return std::move(reply.builds[index]);
  const auto [offset, length] = reply.buildTexts[index];
  try {
    const nlohmann::ordered_json json =
        bounded_json::parseOrdered(std::string_view(reply.payload).substr(offset, length));
    GearBuild build = GearBuild::fromJson(json);
    shareGears(build, json);
    return build;
  } catch (const std::exception& error) {
    // An unreadable build is left out; the rest of its reply still counts.
    searchLog().severe("worker#" + std::to_string(reply.workerId) +
                       " sent unreadable results: " + error.what());
    return std::nullopt;
  }
}

void BuildSimulator::finishReply(PendingReply& reply) {
  results.insert(results.end(), reply.summaries.begin(), reply.summaries.end());
  const std::uint64_t generation = generation_;
  notifyResults(reply.summaries);
  // The pages may have stopped the search from the callback; then this reply ends nothing.
  if (generation != generation_) return;
  searchLog().finest("worker#" + std::to_string(reply.workerId) +
                     " notifying results: " + std::to_string(reply.summaries.size()));
  if (reply.type == MainSubMessageType::RespWorkerCalculationFinished) {
    changeState(BuildSimulatorState::Ended);
    searchLog().finest("worker完成任务，结束搜索。");
    stopwatch.stop();
  } else if (reply.type == MainSubMessageType::RespWorkerResultsReachLimit) {
    changeState(BuildSimulatorState::Ended);
    stopwatch.stop();
  }
}
