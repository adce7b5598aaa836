// The extra-skill worker: runs a list of yes/no checks, each a search of the job's conditions
// raised by one extra skill level or by extra empty slots, with a result limit of 1.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/buildsim/records/condition_data.h"
#include "domain/buildsim/engine/build_simulator_worker.h"
#include "domain/buildsim/engine/extra_check_search.h"
#include "domain/buildsim/workers/main_sub_message.h"

class BuildSimulatorExtraSkillsWorker : public BuildSimulatorWorker {
 public:
  using BuildSimulatorWorker::BuildSimulatorWorker;

  // Takes the checks of the job in `load`; it must carry an extra-search cache.
  void initLoad();
  // Runs every check, reporting progress to the request's port before each search.
  BuildWorkerState start(const MainSubMessage& request);
  // Sets up the next check that needs a search; false when none is left.
  bool checkNext();
  // Sends {"total", "left"} of the checks to the request's port.
  void syncProgress(const MainSubMessage& request);
  // The reply payload: the codes whose check found a build.
  std::string takeFoundCodes() const;

  bool slicesByClock() const override { return false; }

  // The worker's own port, sent along with every progress message.
  SendPort port;
  // Highest level known to fit, and lowest known not to, by id part.
  IdMap<std::int64_t> good;
  IdMap<std::int64_t> bad;
  std::deque<std::int64_t> checkIDs;
  std::int64_t checkTotal = 0;
  std::vector<std::int64_t> foundCodes;
  std::int64_t checkId = 0;
  std::int64_t checkLevel = 0;
  ConditionData originalConditions;

 private:
  ExtraCheckSearch checks_;
};
