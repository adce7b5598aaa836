/*
 * Runs the extra-skill checks of one job one after another. initLoad copies the queued check codes
 * and the known good and bad levels from the job's extra-search cache. checkNext pops codes until
 * one needs a search and rewrites the job's conditions for it, and start runs that search and
 * records the answer. good and bad persist across checks, so one answer lets later codes for the
 * same id be skipped without a search. foundCodes gathers id * 100 + level for each check that
 * fits, and takeFoundCodes returns them as the reply.
 */
#include "domain/buildsim/workers/build_simulator_extra_skills_worker.h"

#include <stdexcept>

#include "domain/buildsim/workers/message_port.h"
#include "domain/buildsim/workers/sync_params.h"

void BuildSimulatorExtraSkillsWorker::initLoad() {
  if (!load.escache) throw std::invalid_argument("an extra-skill job without its checks");
  good = load.escache->good;
  bad = load.escache->bad;
  checkIDs.assign(load.escache->checkIDs.begin(), load.escache->checkIDs.end());
  checkTotal = static_cast<std::int64_t>(checkIDs.size());
  // Kept untouched so every check raises the job's own conditions, not the ones left by the
  // previous check.
  originalConditions = load.settings.conditions.copy();
  checks_.setBase(load);
  foundCodes.clear();
  checkId = 0;
  checkLevel = 0;
  resetTimer();
  algorithmVersion = load.settings.algorithmVersion;
  syncTime = load.syncTime;
}

bool BuildSimulatorExtraSkillsWorker::checkNext() {
  // Starting from the saved copy keeps exactly one raise in effect per search; a limit of 1
  // suffices because only whether a build exists matters.
  ConditionData conditions = originalConditions.copy();
  conditions.maxResultConditions = 1;
  for (;;) {
    if (checkIDs.empty()) return false;
    const CheckKey code = splitCheckId(checkIDs.front());
    checkIDs.pop_front();
    checkId = code.key;
    checkLevel = code.level;
    // A level at or above one that already failed counts as failing, e.g. with bad[id] = 3, codes
    // for levels 3, 4 and up are dropped.
    if (const auto it = bad.find(checkId); it != bad.end() && checkLevel >= it->second) continue;
    // A level at or below one that already fit counts as fitting.
    if (const auto it = good.find(checkId); it != good.end() && it->second >= checkLevel) continue;
    // Negative ids are slot checks: id -1 is cell 0 and id -8 is cell 7, through index = -id - 1.
    if (checkId < 0) {
      const auto index = static_cast<std::size_t>(-checkId - 1);
      // Only the eight slot cells exist; a code for any other is not a check.
      if (index >= conditions.emptySlotsConditions.size()) continue;
      // The raise adds checkLevel to the job's own value for that cell.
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
    // Clears the previous search's state so its results and stage progress do not carry into this
    // one.
    workerResultNum = 0;
    searchDepth = 0;
    limitStopCount = 0;
    preparations.clear();
    foundBuilds.clear();
    resetStages();
    snapshots.clear();
    sentCount = 0;
    // The job's conditions are overwritten; originalConditions still holds the real ones for the
    // next check.
    load.settings.conditions = std::move(conditions);
    return true;
  }
}

void BuildSimulatorExtraSkillsWorker::syncProgress(const MainSubMessage& request) {
  if (!request.port) return;
  // "left" counts the codes still queued, including ones checkNext will later skip.
  const SyncProgressParam progress{checkTotal, static_cast<std::int64_t>(checkIDs.size())};
  request.port->send({progress.toJsonText(), port, MainSubMessageType::RespWorkerResultsSync, request.id});
}

std::string BuildSimulatorExtraSkillsWorker::takeFoundCodes() const {
  return SyncExtraSkillsParam{foundCodes}.toJsonText();
}

// Each check is answered by ExtraCheckSearch: whether a build exists for its conditions, as a
// search with a result limit of 1 answers it.
BuildWorkerState BuildSimulatorExtraSkillsWorker::start(const MainSubMessage& request) {
  setFewestDecorations(false);
  while (checkNext()) {
    syncProgress(request);
    // Skill checks pass their skill id; slot checks (negative ids) pass 0.
    switch (checks_.check(*this, load, checkId > 0 ? checkId : 0)) {
      case ExtraCheckSearch::Answer::kCancelled:
        return BuildWorkerState::WorkCancelled;
      case ExtraCheckSearch::Answer::kFits:
        // Recording the answer here is what lets checkNext skip later codes for this id.
        good.insert_or_assign(checkId, checkLevel);
        // For example, id 12 at level 3 is stored as 1203.
        foundCodes.push_back(checkId * 100 + checkLevel);
        break;
      case ExtraCheckSearch::Answer::kDoesNotFit:
        bad.insert_or_assign(checkId, checkLevel);
        break;
    }
  }
  return BuildWorkerState::WorkFinished;
}
