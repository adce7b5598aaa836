// The condition sets the search benchmarks run, made from the skills of a worker cache so that
// they follow the installed data set: easy (three low skills; reaches the result limit), medium
// (six skills, two of them weapon skills, one reserved slot), hard (nine high skills),
// infeasible (exhausts with no build) and large-limit (medium with a limit of 20,000); and
// many-builds (easy with a limit of 20,000, which it reaches within seconds: large batches for
// the reply text, the interface thread's steps and memory).
#pragma once

#include <optional>
#include <string>

#include "domain/buildsim/engine/worker_cache.h"
#include "domain/buildsim/engine/worker_user_settings.h"

enum class ConditionSet { Easy, Medium, Hard, Infeasible, LargeLimit, ManyBuilds };

// Every decoration unlimited, every rank tier, weapon type 0, no talisman of the user's own.
WorkerUserSettings conditionSet(ConditionSet set, const WorkerCache& cache);
// One of the condition sets the data-set generator writes beside the installed set
// (assets/search_presets.json: "easy", "easy-weapon", "medium", "hard", "infeasible",
// "large-limit"), as the program's search page starts it when no user is signed in; none when the
// set is not installed or has no set of that name.
std::optional<WorkerUserSettings> presetConditionSet(const std::string& name);
// The wanted skills as "id:level …", for the benchmark's label.
std::string describe(const WorkerUserSettings& settings);
