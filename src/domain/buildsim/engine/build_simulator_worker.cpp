#include "domain/buildsim/engine/build_simulator_worker.h"

#include <cassert>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unordered_map>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/sdk/core/json_io.h"
#include "base/sdk/core/logger.h"
#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/complete_search.h"

// Written build by build: a document tree of a whole slice's builds would take hundreds of
// megabytes on a large-limit search, where one build's tree at a time is enough. Each build sits
// on a line of its own (JSON text escapes every line break inside a string), so the reader can
// take a large reply apart a few builds at a time (splitResultLines).
namespace {

// GearBuild::toJson().dump() of `build`, with each gear's text made once per reply: the builds of
// a reply share most of their gears, and a gear's text is most of a build's.
std::string buildText(const GearBuild& build, std::unordered_map<const GearData*, std::string>& gearTexts) {
  std::string text = "{\"id\":" + std::to_string(build.id) + ",\"gears\":[";
  for (std::size_t p = 0; p < build.gears.size(); ++p) {
    if (p > 0) text += ',';
    const GearData* gear = build.gears[p].get();
    if (!gear) {
      text += "null";
      continue;
    }
    auto [it, added] = gearTexts.try_emplace(gear);
    if (added) it->second = gear->toJson().dump();
    text += it->second;
  }
  text += ']';
  nlohmann::ordered_json tail = nlohmann::ordered_json::object();
  build.writeTail(tail);
  const std::string rest = tail.dump();
  // The tail's own braces: its members follow the gears in the same object.
  if (rest.size() > 2) {
    text += ',';
    text.append(rest, 1, std::string::npos);
  } else {
    text += '}';
  }
  return text;
}

}  // namespace

std::string syncResultsParam(const std::vector<GearBuild>& builds) {
  std::string out = "{\"builds\":[";
  std::unordered_map<const GearData*, std::string> gearTexts;
  for (std::size_t i = 0; i < builds.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    const std::string text = buildText(builds[i], gearTexts);
    // A large reply would otherwise grow by doubling, holding the old and the new text at once
    // (three times its size for a moment): room for all builds as long as the first, and some.
    if (i == 0) out.reserve(out.size() + (text.size() + 2) * builds.size() * 9 / 8 + 4);
    out += text;
  }
  out += builds.empty() ? "]}" : "\n]}";
  return out;
}

std::optional<std::vector<std::pair<std::size_t, std::size_t>>> splitResultLines(std::string_view text) {
  constexpr std::string_view head = "{\"builds\":[";
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  if (text == "{\"builds\":[]}") return lines;
  if (!text.starts_with(head) || !text.ends_with("\n]}")) return std::nullopt;
  std::size_t pos = head.size();
  const std::size_t end = text.size() - 2;
  if (text[pos] != '\n') return std::nullopt;
  while (pos + 1 < end) {
    const std::size_t begin = pos + 1;
    const std::size_t next = text.find('\n', begin);
    std::size_t length = next - begin;
    if (next < end - 1) {
      // Every line but the last ends with the comma between two builds.
      if (length == 0 || text[begin + length - 1] != ',') return std::nullopt;
      --length;
    }
    if (length == 0) return std::nullopt;
    lines.emplace_back(begin, length);
    pos = next;
  }
  return lines;
}

BuildSimulatorWorker::BuildSimulatorWorker(std::int64_t id, std::unique_ptr<SliceClock> clock,
                                           const std::atomic<bool>* cancel)
    : SearchJobContext(std::move(clock), cancel), id(id) {}

BuildSimulatorWorker::~BuildSimulatorWorker() = default;

void BuildSimulatorWorker::initLoad() {
  preparations = BuildBranch::analyze(load);
  preparedFromLoad_ = true;
  algorithmVersion = load.settings.algorithmVersion;
  syncTime = load.syncTime;
}

BuildWorkerState BuildSimulatorWorker::start() {
  jobStart_ = std::chrono::steady_clock::now();
  resetStages();
  workerResultNum = 0;
  searchDepth = 0;
  limitStopCount = 0;
  if (!handleNextPreparation()) return BuildWorkerState::WorkFinished;
  const BuildWorkerState outcome = runPreparations();
  trimAfterJob(outcome);
  consolePrint("配装总数：" + std::to_string(foundBuilds.size()));
  consolePrint("结束执行总数：" + std::to_string(limitStopCount));
  return outcome;
}

BuildWorkerState BuildSimulatorWorker::runPreparations() {
  for (;;) {
    const BuildWorkerState outcome = _beginOperation();
    // A walk that ended, or stopped for good or at the result limit, needs its helpers no more.
    if (outcome != BuildWorkerState::WorkTimerFired && outcome != BuildWorkerState::WorkPaused)
      releaseHelpers();
    if (outcome != BuildWorkerState::WorkFinished) return outcome;
    if (handleNextPreparation()) continue;
    return searchCompletely();
  }
}

bool BuildSimulatorWorker::beginNextStage() {
  // Only a job prepared from its load can be prepared again with every candidate; a search that
  // reached the result limit has nothing to add.
  if (!completeWhenEmpty() || !preparedFromLoad_ || workerResultNum >= preparation.maxResultNum ||
      stage_ == Stage::kBonus)
    return false;
  const Stage next = stage_ == Stage::kWalk ? Stage::kComplete : Stage::kBonus;
  if (next == Stage::kBonus && !bonusStage()) return false;
  // The bonus raises only wanted skills armour pieces carry: where none is left to raise, the
  // stage is not even prepared.
  if (next == Stage::kBonus && (!CompleteSearch::bonusCanAdd(preparation) || !bonusMayComplete_)) return false;
  // The bonus stage's preparation is the complete search's with the gear it set aside.
  std::vector<BuildPreparation> prepared;
  if (next == Stage::kBonus) {
    prepared.push_back(BuildBranch::withBonusGear(preparation));
  } else {
    prepared = BuildBranch::analyze(load, true);
  }
  if (prepared.empty()) return false;
  // The candidates of the search before: the walk's, or the complete search's.
  const std::vector<GearPtr> before(preparation.gears.begin(), preparation.gears.end());
  // Without gear that gives only skill 111, the bonus stage has nothing to add.
  if (next == Stage::kBonus && prepared.front().bonusGear.empty()) return false;
  stage_ = next;
  snapshots.clear();
  if (!walkPreparation_) walkPreparation_ = std::move(preparation);
  preparation = std::move(prepared.front());
  beginRun();
  complete_ = std::make_unique<CompleteSearch>(*this, recordedGears, before, next == Stage::kBonus);
  if (threads_ > 1) {
    // Helpers once the job has run a while: at the stage's start when it has, else while the
    // stage runs (a short one ends sooner without them).
    stageCandidates_ = before;
    stageStartGears_ = preparation.build.gears;
    stageRecorded_ = static_cast<std::ptrdiff_t>(recordedGears.size());
    if (stageHelpersAfterSteps_ == 0 && (helpersAfterPlacements_ > 0 || helpersDue())) {
      startStageHelpers(false);
    } else {
      complete_->whileRunning = [this, calls = std::int64_t{0}]() mutable {
        const bool due = stageHelpersAfterSteps_ > 0
                             ? ++calls * CompleteSearch::kStepsPerCall >= stageHelpersAfterSteps_
                             : helpersDue();
        if (due) startStageHelpers(true);
      };
    }
  }
  return true;
}

void BuildSimulatorWorker::startStageHelpers(bool running) {
  complete_->whileRunning = nullptr;
  // The helpers' searches begin as the stage's did: with the builds recorded before it, not with
  // those it recorded since (those would hide builds of later branches that the stage keeps).
  std::vector<std::array<GearPtr, 7>> recordedBefore;
  if (running) recordedBefore.assign(recordedGears.begin(), recordedGears.begin() + stageRecorded_);
  parallelComplete_ = std::make_unique<ParallelCompleteSearch>(
      *this, threads_, *complete_, running ? recordedBefore : recordedGears, stageCandidates_,
      completeSplitDepth_, running ? &stageStartGears_ : nullptr);
  ++counters.helperStarts;
  parallelComplete_->onSliceEnd = [this] { endSliceWhileHelpersSearch(); };
  complete_->setBranches(parallelComplete_.get());
}

BuildWorkerState BuildSimulatorWorker::searchCompletely() {
  for (;;) {
    if (!complete_ && !beginNextStage()) {
      endStages();
      return BuildWorkerState::WorkFinished;
    }
    BuildWorkerState outcome = BuildWorkerState::WorkFinished;
    switch (complete_->run()) {
      case CompleteSearch::Outcome::kSliceEnded:
        return BuildWorkerState::WorkTimerFired;
      case CompleteSearch::Outcome::kPaused:
        return BuildWorkerState::WorkPaused;
      case CompleteSearch::Outcome::kCancelled:
        outcome = BuildWorkerState::WorkCancelled;
        break;
      case CompleteSearch::Outcome::kLimit:
        outcome = BuildWorkerState::WorkResultsLimit;
        break;
      case CompleteSearch::Outcome::kDone:
        break;
    }
    releaseHelpers();
    // Whether the bonus stage could complete anything, known from the complete search's tables
    // (asked only where the stage may follow at all).
    if (stage_ == Stage::kComplete && outcome == BuildWorkerState::WorkFinished && bonusStage() &&
        CompleteSearch::bonusCanAdd(preparation))
      bonusMayComplete_ = complete_->bonusStageMayComplete();
    complete_.reset();
    if (outcome != BuildWorkerState::WorkFinished) {
      endStages();
      return outcome;
    }
  }
}

void BuildSimulatorWorker::endStages() {
  complete_.reset();
  releaseHelpers();
  // The job's preparation is the walk's again (the builds keep their own gears).
  if (walkPreparation_) {
    preparation = std::move(*walkPreparation_);
    walkPreparation_.reset();
  }
  stage_ = Stage::kDone;
}

void BuildSimulatorWorker::resetStages() {
  releaseHelpers();
  bonusMayComplete_ = true;
  complete_.reset();
  walkPreparation_.reset();
  recordedGears.clear();
  stage_ = Stage::kWalk;
}

bool BuildSimulatorWorker::handleNextPreparation() {
  if (preparations.empty()) return false;
  // Snapshots of an earlier search never mix with this one.
  snapshots.clear();
  resetTimer();
  preparation = std::move(preparations.front());
  preparations.erase(preparations.begin());
  beginRun();
  const std::array<double, 2> required = getRequiredSv(preparation.build);
  operation = &levelAt(1);
  operation->reset(static_cast<std::int64_t>(preparation.gears.size()), required, 0);
  releaseHelpers();
  // Only the default variant's walk is split: its levels take no decision from the builds before
  // them but the dominance test, which stays with the walk on this thread.
  const bool variant5 = algorithmVersion != 3 && algorithmVersion != 4;
  walkHelpersDeferred_ = threads_ > 1 && variant5;
  helperChecks_ = 0;
  walkStartGears_ = preparation.build.gears;
  if (walkHelpersDeferred_ && helpersDue()) startWalkHelpers();
  return true;
}

bool BuildSimulatorWorker::helpersDue() const {
  if (helpersAfterPlacements_ > 0) return static_cast<std::int64_t>(helperChecks_) >= helpersAfterPlacements_;
  if (std::chrono::steady_clock::now() - jobStart_ < helperDelay_) return false;
  if (!helpersOnIdleCores_) return true;
  // The load is read from the system at most every kLoadCheckEvery: the search asks often.
  const auto now = std::chrono::steady_clock::now();
  if (now - loadCheckedAt_ >= kLoadCheckEvery) {
    loadCheckedAt_ = now;
    double load = 0.0;
    idleCores_ = getloadavg(&load, 1) != 1 || load + 1.0 < static_cast<double>(std::thread::hardware_concurrency());
  }
  return idleCores_;
}

void BuildSimulatorWorker::startWalkHelpers() {
  walkHelpersDeferred_ = false;
  // Before the walk's first placement the build is as it found it; later the helpers get the
  // gears it had then.
  const bool begun = searchDepth > 0;
  parallel_ = std::make_unique<ParallelWalk>(*this, threads_, 0, begun ? &walkStartGears_ : nullptr);
  ++counters.helperStarts;
  parallel_->onSliceEnd = [this] { endSliceWhileHelpersSearch(); };
}

bool BuildSimulatorWorker::runChildElsewhere(RecursiveOperation& level) {
  // Helpers pay only for a search that runs a while: the clock is read every 64 placements.
  if (walkHelpersDeferred_) {
    ++helperChecks_;
    if ((helpersAfterPlacements_ > 0 || (helperChecks_ & 63u) == 0) && helpersDue()) startWalkHelpers();
  }
  return parallel_ && parallel_->runChild(level);
}

BuildWorkerState BuildSimulatorWorker::_beginOperation() {
  for (;;) {
    operation->recursiveCall();
    const std::int64_t depth = searchDepth--;
    switch (operation->pauseState) {
      case OperationPauseState::Running:
        snapshots.clear();
        if (operation->resultFlags.finished) return BuildWorkerState::WorkFinished;
        continue;
      case OperationPauseState::Cancelled:
        return BuildWorkerState::WorkCancelled;
      default:
        break;
    }
    snapshots.insert_or_assign(depth, RecursiveProgress(*operation, depth));
    switch (operation->pauseState) {
      case OperationPauseState::TimerFired:
        return BuildWorkerState::WorkTimerFired;
      case OperationPauseState::ReachLimit:
        return BuildWorkerState::WorkResultsLimit;
      default:
        return BuildWorkerState::WorkPaused;
    }
  }
}

BuildWorkerState BuildSimulatorWorker::restore() {
  resetTimer();
  if (complete_) {
    searchDepth = 0;
    limitStopCount = 0;
    const BuildWorkerState outcome = searchCompletely();
    trimAfterJob(outcome);
    return outcome;
  }
  if (snapshots.empty() || !run_) {
    consolePrint("搜索已完成，无法恢复！");
    return BuildWorkerState::WorkFinished;
  }
  operation = &restoreLevel(1);
  searchDepth = 0;
  limitStopCount = 0;
  const BuildWorkerState outcome = runPreparations();
  trimAfterJob(outcome);
  consolePrint("r配装总数：" + std::to_string(foundBuilds.size()));
  consolePrint("r结束执行总数：" + std::to_string(limitStopCount));
  return outcome;
}

RecursiveOperation& BuildSimulatorWorker::restoreLevel(std::int64_t depth) {
  RecursiveOperation& level = levelAt(depth);
  level.restore(snapshots.at(depth));
  if (snapshots.count(depth + 1) && depth < RecursiveOperation::kMaxDepth) {
    level.operation = &restoreLevel(depth + 1);
  }
  return level;
}

void BuildSimulatorWorker::endSliceWhileHelpersSearch() {
  if (onSliceEnd) {
    onSliceEnd();
  } else {
    resetTimer();
  }
}

void BuildSimulatorWorker::releaseHelpers() {
  if (!parallel_ && !parallelComplete_) return;
  parallel_.reset();
  if (complete_) {
    complete_->setBranches(nullptr);
    complete_->shareTables(nullptr, nullptr);
  }
  parallelComplete_.reset();
  helperMemory_ = true;
}

void BuildSimulatorWorker::trimAfterJob(BuildWorkerState outcome) {
  if (!helperMemory_ || outcome == BuildWorkerState::WorkTimerFired ||
      outcome == BuildWorkerState::WorkPaused)
    return;
  helperMemory_ = false;
#ifdef __GLIBC__
  // Each helper thread allocated from an arena of its own; what they freed would otherwise stay
  // with the process, out of reach of the other threads' allocations. Only once the job is over
  // (the next stage's helpers would fault the memory in afresh), and only when there is much of
  // it: a trim walks every page the arenas hold, which takes longer than a short search.
  if (mallinfo2().fordblks >= kTrimAboveBytes) malloc_trim(0);
#endif
}

void BuildSimulatorWorker::resetTimer() {
  clock_->reset();
}

std::string BuildSimulatorWorker::takeResults() {
  // Builds leave the list once handed out: a long search does not keep every build it ever sent.
  std::vector<GearBuild> unsent(std::make_move_iterator(foundBuilds.begin() + sentCount),
                                std::make_move_iterator(foundBuilds.end()));
  foundBuilds.clear();
  sentCount = 0;
  return syncResultsParam(unsent);
}

// Both read a build that need not be the working one, so they look at its gears afresh; the
// search itself reads the flat tables of the working build.
void BuildSimulatorWorker::needsOf(const GearBuild& build, const SearchContext*& context,
                                   std::unique_ptr<SearchContext>& own, std::vector<std::int64_t>& need) {
  context = run_ ? &run_->context : nullptr;
  if (!context) context = (own = std::make_unique<SearchContext>(preparation)).get();
  std::array<SearchContext::GearInfo, GearBuild::kPositions> infos;
  std::array<const SearchContext::GearInfo*, GearBuild::kPositions> gears{};
  for (std::size_t p = 0; p < GearBuild::kPositions; ++p) {
    if (!build.gears[p]) continue;
    infos[p] = context->infoOf(*build.gears[p]);
    gears[p] = &infos[p];
  }
  context->needs(gears, need);
}

IdMap<std::int64_t> BuildSimulatorWorker::getNeedSkillLevel(const GearBuild& build) {
  const SearchContext* context = nullptr;
  std::unique_ptr<SearchContext> own;
  std::vector<std::int64_t> need;
  needsOf(build, context, own, need);
  IdMap<std::int64_t> out;
  for (std::size_t i = 0; i < need.size(); ++i) out.insert_or_assign(context->wanted()[i].skill.id, need[i]);
  return out;
}

std::array<double, 2> BuildSimulatorWorker::getRequiredSv(const GearBuild& build) {
  const SearchContext* context = nullptr;
  std::unique_ptr<SearchContext> own;
  std::vector<std::int64_t> need;
  needsOf(build, context, own, need);
  return context->requiredSv(need);
}
