// The extra-skill search of the coordinator: which further skill levels and spare empty slots
// still leave at least one build. Each candidate is one check on an extra worker; the phases
// advance as the last worker of a phase answers.
#include <cmath>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/search_log.h"
#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "domain/buildsim/coordinator/build_simulator.h"
#include "domain/buildsim/workers/sync_params.h"

namespace {

// Log prefix for every phase message; the current phase number is appended after it.
const std::string kExtraTag = "[搜索额外技能] Phase";

// Counts the entries of the "builds" array in a worker's final payload. An undecodable payload, a
// non-object, or a missing or non-array "builds" all count as 0, which phase3Reply reads as no
// build found.
std::int64_t countBuilds(const std::string& payload) {
  nlohmann::ordered_json json;
  try {
    json = bounded_json::parseOrdered(payload);
  } catch (const DecodeError&) {
    return 0;
  }
  if (!json.is_object()) return 0;
  const auto it = json.find("builds");
  return it != json.end() && it->is_array() ? static_cast<std::int64_t>(it->size()) : 0;
}

// A job for one extra worker: the worker cache and settings from `load`, with a fresh extra-search
// cache that carries only this worker's check codes.
WorkerLoad checkJob(const WorkerLoad& load, std::vector<std::int64_t> checkIDs) {
  WorkerExtraSearchCache checks;
  checks.checkIDs = std::move(checkIDs);
  return WorkerLoad(load.wc, load.settings, 0, std::move(checks));
}

}  // namespace

// Writes the number of progress messages counted since the last flush, then restarts the count;
// nothing is logged when none came.
void BuildSimulator::logProgressReports() {
  if (progressReports_ == 0) return;
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) +
                     " 进度消息: " + std::to_string(progressReports_));
  progressReports_ = 0;
}

// Everything a previous search left (error, results, progress table, phase) is cleared before the
// worker cache is made, so a failed start shows an empty search. A missing worker-cache service
// fails the start like any other exception, and the stopwatch is stopped.
void BuildSimulator::beginExtraSearch(WorkerUserSettings settings) {
  try {
    lastError.clear();
    progressReports_ = 0;
    stopwatch.reset();
    stopwatch.start();
    results.clear();
    extraPhase_ = 0;
    progressTable.clear();
    extraProgress = 0;
    if (!services_.makeWorkerCache) throw std::logic_error("no worker cache to search");
    _load = WorkerLoad(services_.makeWorkerCache(), std::move(settings), 0, WorkerExtraSearchCache{});
    changeState(BuildSimulatorState::Working);
    executePhase1(_load);
  } catch (const std::exception& error) {
    stopwatch.stop();
    startFailed(error);
  }
}

// The levels wanted by the current load's conditions.
IdMap<std::int64_t> BuildSimulator::wantedLevels() const {
  return wantedLevelsOf(_load.settings.conditions);
}

// Maps skill id → wanted level, where a later condition for the same skill overwrites an earlier
// one. It also maps −i → the sum of elements i−1 and i+3 of the empty-slot conditions for i = 1 to
// 4; e.g. elements 1 and 5 holding 2 and 1 give −2 → 3. `at` throws if there are fewer than eight
// elements.
IdMap<std::int64_t> BuildSimulator::wantedLevelsOf(const ConditionData& conditions) {
  IdMap<std::int64_t> wanted;
  for (const auto& condition : conditions.skillConditions) {
    if (condition) wanted.insert_or_assign(condition->skillId, condition->level);
  }
  for (std::int64_t i = 1; i <= 4; ++i) {
    const auto armour = conditions.emptySlotsConditions.at(static_cast<std::size_t>(i - 1));
    const auto weapon = conditions.emptySlotsConditions.at(static_cast<std::size_t>(i + 3));
    wanted.insert_or_assign(-i, armour + weapon);
  }
  return wanted;
}

// True when the check's level is above what is already wanted for its key, taking 0 when the key
// is not wanted. With −2 wanted at 1, a level-2 check is reported and a level-1 check is not.
bool BuildSimulator::phase1Reports(std::int64_t code, const IdMap<std::int64_t>& wanted) {
  const CheckKey check = splitCheckId(code);
  const auto it = wanted.find(check.key);
  return (it == wanted.end() ? 0 : it->second) < check.level;
}

// Ten check codes for phase-1 worker i: −(i+1)·100 + n for n = 1..7, and −(i+5)·100 + n for n =
// 1..3. Worker 0 gets −99 to −93 and −499 to −497; the ten match the total its progress entry is
// given.
std::vector<std::int64_t> BuildSimulator::phase1Checks(std::size_t worker) {
  const auto i = static_cast<std::int64_t>(worker);
  std::vector<std::int64_t> checks;
  for (std::int64_t n = 1; n <= 7; ++n) checks.push_back(-(i + 1) * 100 + n);
  for (std::int64_t n = 1; n <= 3; ++n) checks.push_back(-(i + 5) * 100 + n);
  return checks;
}

// Balanced by number of checks; all levels of one skill go to the same worker, so its first
// failing level lets the higher ones skip without a search.
std::vector<std::vector<std::int64_t>> BuildSimulator::balanceChecks(
    const std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>>& queued, std::size_t count) {
  // One list per worker; with no workers nothing is queued.
  std::vector<std::vector<std::int64_t>> lists(count);
  if (lists.empty()) return lists;
  // Each skill's levels go whole to the list that is shortest at that moment, ties going to the
  // lowest index. E.g. two lists and skills 10 (levels 1,2), 11 (1) and 12 (1,2,3) give
  // [1001,1002] and [1101,1201,1202,1203].
  for (const auto& [skill, levels] : queued) {
    std::size_t shortest = 0;
    std::size_t bound = 9999;
    for (std::size_t j = 0; j < lists.size(); ++j) {
      if (lists[j].size() < bound) {
        shortest = j;
        bound = lists[j].size();
      }
    }
    for (const std::int64_t level : levels) lists[shortest].push_back(skill * 100 + level);
  }
  return lists;
}

// Phase 1 checks free-slot levels on at most the first three extra workers; each answer goes to
// phase1Reply, and the last one starts phase 2.
void BuildSimulator::executePhase1(const WorkerLoad& load) {
  extraPhase_ = 1;
  foundExtraSkills.clear();
  pendingWorkers.clear();
  phaseFound_.clear();
  // The fourth extra worker has nothing to do in this phase.
  auto lists = std::make_shared<std::vector<std::vector<std::int64_t>>>();
  for (std::size_t i = 0; i < 3 && i < extraWorkers.size(); ++i) {
    lists->push_back(phase1Checks(i));
    const std::int64_t id = extraWorkers[i]->id;
    pendingWorkers.insert(id);
    // Progress entry keyed by id + 100·phase, holding done, total and weight. The three phase-1
    // workers weigh 48 together; phase 2 shares out up to 50 more.
    progressTable[id + 100] = {0, 10, 16};
  }
  // Skips the copy when called with the coordinator's own load.
  if (&load != &_load) _load = load;
  // The first job is sent on a later loop turn; sendCheckJob chains the others.
  postNextTurn([this, lists] { sendCheckJob(lists, 0); });
}

void BuildSimulator::executePhase2(const IdMap<std::int64_t>& wanted, const WorkerLoad& load) {
  logProgressReports();
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [空槽搜索]全部完成队列任务 进入P2");
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) +
                     " [空槽搜索]结果: " + text_form::list(foundExtraSkills));
  extraPhase_ = 2;

  // Levels not yet wanted, by skill, in the order skills were first queued.
  std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> queued;
  // Skills come in the order the level-cap service gives them; with no service, phase 2 has
  // nothing to check.
  for (const SkillLevelCap& skill :
       services_.skillLevelCaps ? services_.skillLevelCaps() : std::vector<SkillLevelCap>{}) {
    const auto it = wanted.find(skill.skillId);
    for (std::int64_t level = 1; level <= skill.levelCap; ++level) {
      // Levels at or below the wanted one are already met by the conditions and are not checked.
      if (it != wanted.end() && it->second >= level) continue;
      // A new group starts whenever the skill id changes, so repeated rows of one skill in a row
      // share a group.
      if (queued.empty() || queued.back().first != skill.skillId)
        queued.emplace_back(skill.skillId, std::vector<std::int64_t>{});
      queued.back().second.push_back(level);
    }
  }

  const std::vector<std::vector<std::int64_t>> lists = balanceChecks(queued, extraWorkers.size());
  phaseFound_.clear();
  std::int64_t total = 0;
  for (const auto& list : lists) total += static_cast<std::int64_t>(list.size());

  // Every worker counts as pending before the first job goes out, so an early answer cannot end
  // the phase; an entry not yet started adds nothing to the progress.
  for (std::size_t i = 0; i < extraWorkers.size(); ++i) {
    const std::int64_t id = extraWorkers[i]->id;
    const auto size = static_cast<std::int64_t>(lists[i].size());
    pendingWorkers.insert(id);
    // Each worker's share of 50 is proportional to its number of checks, rounded down; e.g. lists
    // of 3 and 2 checks give weights 30 and 20, and a phase with no checks weighs 0. Workers with
    // an empty list are still pending and still sent a job.
    progressTable[id + 200] = {0, size, total == 0 ? 0 : size * 50 / total};
  }
  if (&load != &_load) _load = load;
  // The lists are shared by the chain of sends; each send's continuation holds the pointer until
  // its job is written.
  postNextTurn([this, lists = std::make_shared<const std::vector<std::vector<std::int64_t>>>(lists)] {
    sendCheckJob(lists, 0);
  });
}

// A job text carries the whole worker cache: the jobs of a phase are written one after another,
// each over loop turns of its own, so the interface is not held for all of them at once.
void BuildSimulator::sendCheckJob(std::shared_ptr<const std::vector<std::vector<std::int64_t>>> lists,
                                  std::size_t index) {
  // Ends the chain past the last worker or the last list.
  if (index >= extraWorkers.size() || index >= lists->size()) return;
  const std::int64_t id = extraWorkers[index]->id;
  const std::vector<std::int64_t>& checks = (*lists)[index];
  if (extraPhase_ == 2) {
    searchLog().finest("Worker: " + std::to_string(id) + " 处理额外技能: " + text_form::list(checks));
  }
  std::function<void()> next;
  // Only a job with a successor gets a continuation, and it posts the next send to a later turn
  // rather than sending at once.
  if (index + 1 < lists->size()) {
    next = [this, lists = std::move(lists), index] {
      postNextTurn([this, lists, index] { sendCheckJob(lists, index + 1); });
    };
  }
  // `checks` refers into the shared lists, which the continuation keeps alive.
  sendJobInSteps(id, std::make_shared<const WorkerLoad>(checkJob(_load, checks)), receivePortExtra,
                 std::move(next));
}

// Phase 3 replaces the coordinator's load with a fresh worker cache, a copy of the conditions, the
// same user data and no checks. It sends that load to the basic worker, whose answers go to
// phase3Reply.
void BuildSimulator::executePhase3(const WorkerLoad& load) {
  logProgressReports();
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [技能搜索]全部完成队列任务 进入P3");
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) +
                     " [技能搜索]结果: " + text_form::list(foundExtraSkills));
  extraPhase_ = 3;
  try {
    const WorkerUserSettings& was = load.settings;
    WorkerUserSettings settings(was.conditions.copy(), was.dataset, was.userDecors, was.userTalismans,
                                was.userArmors);
    _load = WorkerLoad(services_.makeWorkerCache(), std::move(settings), 0, WorkerExtraSearchCache{});
    // The job text over the next turns, after the found codes have been handed on.
    sendJobInSteps(basicWorker->id, std::make_shared<const WorkerLoad>(_load), receivePortExtra);
  } catch (const std::exception& error) {
    // A failure here reports a failed start; the stopwatch was already stopped in phase2Reply.
    startFailed(error);
  }
}

void BuildSimulator::handleExtraSearchMessage(MainSubMessage message) {
  // Every check reports its progress: those messages are counted, and the count is written once
  // a phase ends.
  if (message.type == MainSubMessageType::RespWorkerResultsSync) {
    ++progressReports_;
    // From phase 3 on only the count is kept; the progress value is left alone.
    if (extraPhase_ > 2) return;
    progressReply(message);
    return;
  }
  searchLog().finest("handle extra search worker " + std::to_string(message.id) +
                     " message : " + toString(message.type));
  if (message.type == MainSubMessageType::RespWorkerCreated) {
    handshake(message);
  } else {
    // Recomputed from the current load on every message; phase 3's load copies the conditions, so
    // the map stays the same.
    const IdMap<std::int64_t> wanted = wantedLevels();
    const bool finished = message.type == MainSubMessageType::RespWorkerCalculationFinished;
    // Phases 1 and 2 act only on a finished calculation. In phase 3 every type goes to
    // phase3Reply; after phase 3, messages are only logged.
    if (extraPhase_ == 1 && finished) {
      phase1Reply(message, wanted);
    } else if (extraPhase_ == 2 && finished) {
      phase2Reply(message);
    } else if (extraPhase_ == 3) {
      phase3Reply(message);
    }
  }
  searchLog().finest(std::to_string(workers.size()) + " workers");
}

// The codes of a phase in the order of its check lists (the workers' order), whichever worker
// answered first: the same conditions give the same list every time.
void BuildSimulator::takePhaseFound() {
  for (const auto& worker : extraWorkers) {
    const auto it = phaseFound_.find(worker->id);
    if (it != phaseFound_.end())
      foundExtraSkills.insert(foundExtraSkills.end(), it->second.begin(), it->second.end());
  }
  phaseFound_.clear();
}

void BuildSimulator::progressReply(const MainSubMessage& message) {
  SyncProgressParam progress;
  try {
    progress = SyncProgressParam::fromJsonText(message.payload);
  } catch (const std::exception&) {
    return;
  }
  // Only the answering worker's entry for the current phase moves, with done = total − left.
  progressTable[message.id + 100 * extraPhase_][0] = progress.total - progress.left;
  std::int64_t sum = 0;
  // Progress is the sum over every entry of floor(done / total · weight), skipping entries whose
  // total is 0; e.g. {5, 10, 16} adds 8. Finished phase-1 entries stay at {1, 1, 16}, so phase 2
  // starts from 48.
  for (const auto& [key, entry] : progressTable) {
    const auto [done, total, weight] = entry;
    if (total == 0) continue;
    sum += static_cast<std::int64_t>(
        std::floor(static_cast<double>(done) / static_cast<double>(total) * static_cast<double>(weight)));
  }
  extraProgress = sum;
  if (onStateChanged) onStateChanged(*this, BuildSimulatorState::Working);
}

void BuildSimulator::phase1Reply(const MainSubMessage& message, const IdMap<std::int64_t>& wanted) {
  const std::string id = std::to_string(message.id);
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [空槽搜索]Worker" + id + "完成队列任务");
  auto& entry = progressTable[message.id + 100];
  // Marks the worker fully done at its weight, whatever its last progress message said.
  entry = {1, 1, entry[2]};
  SyncExtraSkillsParam found;
  try {
    // An undecodable payload counts as no codes; the worker still leaves the pending set.
    found = SyncExtraSkillsParam::fromJsonText(message.payload);
  } catch (const std::exception&) {
  }
  searchLog().finest("[搜索额外技能] 空槽搜索结果: Worker#" + id +
                     " 结果: " + text_form::list(found.extraSkills));
  std::vector<std::int64_t>& codes = phaseFound_[message.id];
  for (const std::int64_t code : found.extraSkills) {
    // Only codes above the wanted level are kept.
    if (phase1Reports(code, wanted)) codes.push_back(code);
  }
  pendingWorkers.erase(message.id);
  // The last answer of the phase collects the codes in worker order and starts phase 2 with the
  // same wanted map.
  if (pendingWorkers.empty()) {
    takePhaseFound();
    searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [空槽搜索]所有任务完成");
    executePhase2(wanted, _load);
  }
}

void BuildSimulator::phase2Reply(const MainSubMessage& message) {
  searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [技能搜索]Worker" +
                     std::to_string(message.id) + "完成队列任务");
  auto& entry = progressTable[message.id + 200];
  entry = {1, 1, entry[2]};
  pendingWorkers.erase(message.id);
  try {
    // Phase-2 checks already skip wanted levels, so every reported code is kept; an undecodable
    // payload leaves the worker's entry as it was.
    phaseFound_[message.id] = SyncExtraSkillsParam::fromJsonText(message.payload).extraSkills;
  } catch (const std::exception&) {
  }
  if (pendingWorkers.empty()) {
    takePhaseFound();
    searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [技能搜索]Worker完成全部队列任务，结束。");
    // Elapsed time covers phases 1 and 2, and the found codes reach the listener before phase 3
    // starts.
    stopwatch.stop();
    if (onExtraSkills) onExtraSkills(*this, foundExtraSkills);
    executePhase3(_load);
  }
}

void BuildSimulator::phase3Reply(const MainSubMessage& message) {
  logProgressReports();
  // A result limit ends the search as phase 4. A finished calculation ends it as phase 5 when
  // there is at least one build, or 6 when there is none. Other messages only flush the progress
  // count.
  if (message.type == MainSubMessageType::RespWorkerResultsReachLimit) {
    searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [结果搜索]结果达到上限，进入P4");
    extraPhase_ = 4;
    changeState(BuildSimulatorState::Ended);
  } else if (message.type == MainSubMessageType::RespWorkerCalculationFinished) {
    searchLog().finest(kExtraTag + std::to_string(extraPhase_) + " [结果搜索]搜索结束，准备进入P5");
    extraPhase_ = countBuilds(message.payload) > 0 ? 5 : 6;
    changeState(BuildSimulatorState::Ended);
  }
}
