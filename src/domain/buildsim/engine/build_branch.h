// Turns one decoded search job into its search preparation, on the worker thread that owns the
// job. Reads nothing but the job.
#pragma once

#include <vector>

#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/worker_load.h"

class BuildBranch {
 public:
  // Exactly one preparation, logged as "分支计算:1". With `everyCandidate`, for the complete
  // search (CompleteSearch), the preparation also keeps the gear the gear search leaves out
  // although it can complete a build: game talismans of weapon skills only, and weapons with
  // slots but no wanted skill when weapon-type slots are reserved.
  static std::vector<BuildPreparation> analyze(const WorkerLoad& load, bool everyCandidate = false);
  static void prepareGears(BuildPreparation& preparation, const WorkerLoad& load,
                           bool everyCandidate = false);
};
