#include "domain/buildsim/workers/build_simulator_extra_skills_worker.h"

#include <stdexcept>

#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/workers/message_port.h"
#include "domain/buildsim/workers/sync_params.h"

void BuildSimulatorExtraSkillsWorker::initLoad() {
  if (!load.escache) throw std::invalid_argument("an extra-skill job without its checks");
  good = load.escache->good;
  bad = load.escache->bad;
  checkIDs.assign(load.escache->checkIDs.begin(), load.escache->checkIDs.end());
  checkTotal = static_cast<std::int64_t>(checkIDs.size());
  originalConditions = load.settings.conditions.copy();
  foundCodes.clear();
  checkId = 0;
  checkLevel = 0;
  resetTimer();
  algorithmVersion = load.settings.algorithmVersion;
  syncTime = load.syncTime;
}

bool BuildSimulatorExtraSkillsWorker::checkNext() {
  ConditionData conditions = originalConditions.copy();
  conditions.maxResultConditions = 1;
  for (;;) {
    if (checkIDs.empty()) return false;
    const CheckKey code = splitCheckId(checkIDs.front());
    checkIDs.pop_front();
    checkId = code.key;
    checkLevel = code.level;
    if (const auto it = bad.find(checkId); it != bad.end() && checkLevel >= it->second) continue;
    if (const auto it = good.find(checkId); it != good.end() && it->second >= checkLevel) continue;
    if (checkId < 0) {
      const auto index = static_cast<std::size_t>(-checkId - 1);
      // Only the eight slot cells exist; a code for any other is not a check.
      if (index >= conditions.emptySlotsConditions.size()) continue;
      conditions.emptySlotsConditions[index] = originalConditions.emptySlotsConditions.at(index) + checkLevel;
    } else {
      SkillConditionPtr wanted;
      for (const auto& condition : conditions.skillConditions) {
        if (condition && condition->skillId == checkId) wanted = condition;
      }
      if (!wanted) {
        conditions.skillConditions.push_back(std::make_shared<SkillCondition>(checkId, checkLevel));
      } else if (wanted->level < checkLevel) {
        wanted->level = checkLevel;
      } else {
        // Already wanted at this level: neither fits nor fails.
        continue;
      }
    }
    workerResultNum = 0;
    searchDepth = 0;
    limitStopCount = 0;
    preparations.clear();
    foundBuilds.clear();
    walkBuilds.clear();
    complete_.reset();
    walkPreparation_.reset();
    snapshots.clear();
    sentCount = 0;
    load.settings.conditions = std::move(conditions);
    preparations = BuildBranch::analyze(load);
    preparedFromLoad_ = true;
    return true;
  }
}

void BuildSimulatorExtraSkillsWorker::syncProgress(const MainSubMessage& request) {
  if (!request.port) return;
  const SyncProgressParam progress{checkTotal, static_cast<std::int64_t>(checkIDs.size())};
  request.port->send({progress.toJsonText(), port, MainSubMessageType::RespWorkerResultsSync, request.id});
}

std::string BuildSimulatorExtraSkillsWorker::takeFoundCodes() const {
  return SyncExtraSkillsParam{foundCodes}.toJsonText();
}

// A check fits when its search recorded a build, whatever outcome the search ended with: the
// result limit is only tested when a level is entered, so a search whose one build came after
// its last level entry ends "finished" although it found what it was asked for.
BuildWorkerState BuildSimulatorExtraSkillsWorker::runCheck() {
  for (;;) {
    const BuildWorkerState outcome = _beginOperation();
    if (outcome != BuildWorkerState::WorkFinished || workerResultNum > 0) return outcome;
    if (handleNextPreparation()) continue;
    // No preparation found a build: the complete search has the last word.
    return searchCompletely();
  }
}

BuildWorkerState BuildSimulatorExtraSkillsWorker::start(const MainSubMessage& request) {
  if (!checkNext()) return BuildWorkerState::WorkFinished;
  handleNextPreparation();
  syncProgress(request);
  for (;;) {
    const BuildWorkerState outcome = runCheck();
    if (outcome == BuildWorkerState::WorkCancelled || outcome == BuildWorkerState::WorkPaused) return outcome;
    if (workerResultNum >= 1) {
      good.insert_or_assign(checkId, checkLevel);
      foundCodes.push_back(checkId * 100 + checkLevel);
    } else {
      bad.insert_or_assign(checkId, checkLevel);
    }
    if (!checkNext()) return BuildWorkerState::WorkFinished;
    syncProgress(request);
    handleNextPreparation();
  }
}
