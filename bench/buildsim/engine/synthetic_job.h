// A search job of the default synthetic data set's size, made in code: 200 skills (46 weapon
// skills), 360 decorations (about 30 % with two skills), 1,250 armour pieces, 160 talismans and
// 14 x 80 weapons, with the start-up caches derived the way the interface side derives them.
// Until the interface side can load the generated tables, this is what the worker benchmarks run
// on.
#pragma once

#include <cstdint>

#include "domain/buildsim/engine/worker_load.h"

struct SyntheticSize {
  int skills = 200;
  int weaponSkills = 46;
  int decorations = 360;
  int armourPieces = 1250;
  int talismans = 160;
  int weaponsPerType = 80;
};

WorkerCache makeSyntheticCache(const SyntheticSize& size, std::uint32_t seed);
// A job over `cache` asking for `wantedSkills` skills (some of them weapon skills) at moderate
// levels, every decoration unlimited, all rank tiers.
WorkerLoad makeSyntheticJob(const WorkerCache& cache, int wantedSkills, std::uint32_t seed);
