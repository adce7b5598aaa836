// The condition sets the search benchmarks run, made from the skills of a worker cache so that
// they follow the installed data set: easy (three low skills; reaches the result limit), medium
// (six skills, two of them weapon skills, one reserved slot), hard (nine high skills),
// infeasible (exhausts with no build) and large-limit (medium with a limit of 20,000); and
// many-builds (easy with a limit of 20,000, which it reaches within seconds: large batches for
// the reply text, the interface thread's steps and memory).
//
// Then problems of the skill 111 bonus, on the easy set's settings with skills of their own:
// weapon skills no armour piece carries (so the bonus can raise none of them), two that end below
// the result limit and one without a build; builds that need the bonus (three armour parts locked
// to pieces of the series, no talisman, no weapon); and an owned talisman with skill 111 (whose
// level gives no bonus: only armour pieces count).
#pragma once

#include <optional>
#include <string>

#include "domain/buildsim/engine/worker_cache.h"
#include "domain/buildsim/engine/worker_user_settings.h"

enum class ConditionSet {
  Easy,
  Medium,
  Hard,
  Infeasible,
  LargeLimit,
  ManyBuilds,
  Unarmoured,
  UnarmouredHigh,
  UnarmouredInfeasible,
  BonusNeeded,
  BonusTalisman,
};
// Each set with the short name the benchmarks and the reference files use ("easy", "large_limit",
// "unarmoured", ...).
struct NamedConditionSet {
  const char* name;
  ConditionSet set;
};
extern const NamedConditionSet kConditionSets[11];
// The set of a name; none for a name no set has.
std::optional<ConditionSet> conditionSetNamed(const std::string& name);

// Every decoration unlimited, every rank tier, weapon type 0, no talisman of the user's own.
WorkerUserSettings conditionSet(ConditionSet set, const WorkerCache& cache);
// One of the condition sets the data-set generator writes beside the installed set
// (assets/search_presets.json: "easy", "easy-weapon", "medium", "hard", "infeasible",
// "large-limit"), as the program's search page starts it when no user is signed in; none when the
// set is not installed or has no set of that name.
std::optional<WorkerUserSettings> presetConditionSet(const std::string& name);
// The wanted skills as "id:level …", for the benchmark's label.
std::string describe(const WorkerUserSettings& settings);
