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
  // slots but no wanted skill when weapon-type slots are reserved. With `bonusGear` as well, an
  // armour piece that carries skill 111 and no wanted skill is a candidate of its own too (besides
  // the slot-only template it joins): four or more such pieces lower what the other wanted skills
  // of the armour need, which a template (or the piece left out for want of slots) never counts.
  static std::vector<BuildPreparation> analyze(const WorkerLoad& load, bool everyCandidate = false,
                                               bool bonusGear = false);
  static void prepareGears(BuildPreparation& preparation, const WorkerLoad& load, bool everyCandidate = false,
                           bool bonusGear = false);
  // The preparation analyze makes with everyCandidate and bonusGear, made from the one it makes
  // with everyCandidate alone (which sets that gear aside) without reading the job's tables again:
  // the same candidates in the same order, copies of their own.
  static BuildPreparation withBonusGear(const BuildPreparation& preparation);
  // Whether gear with these skill entries gives skill 111's bonus and nothing else a search with
  // these wanted skills counts: it carries skill 111 and no wanted skill, and some skill is wanted.
  static bool onlyBonus(const std::vector<SkillCondition>& skills, const IdMap<SkillCondition>& wanted);
};
