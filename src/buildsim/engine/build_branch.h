// Turns one decoded search job into its search preparation, on the worker thread that owns the
// job. Reads nothing but the job.
#pragma once

#include <vector>

#include "buildsim/engine/build_preparation.h"
#include "buildsim/engine/worker_load.h"

class BuildBranch {
 public:
  // Exactly one preparation, logged as "分支计算:1".
  static std::vector<BuildPreparation> analyze(const WorkerLoad& load);
  static void prepareGears(BuildPreparation& preparation, const WorkerLoad& load);
};
