// What the reference tests of whole searches share: the folder of the recorded results, the
// switch that records them anew, and the dozen small problems of the oracle.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "domain/buildsim/engine/oracle_job.h"

inline std::filesystem::path referenceFolder() {
  return std::filesystem::path(OLLARO_SOURCE_ROOT) / "tests" / "domain" / "buildsim" / "coordinator" /
         "search_reference";
}

// OLLARO_WRITE_SEARCH_REFERENCE=1: the tests write the files from the search as it is instead of
// comparing.
inline bool referenceWriting() {
  const char* value = std::getenv("OLLARO_WRITE_SEARCH_REFERENCE");
  return value && std::string(value) == "1";
}

// The dozen small problems: plain, one level higher, with a weapon-skill-only talisman, and at
// a result limit of 3.
inline std::vector<std::pair<std::string, WorkerLoad>> smallReferenceProblems() {
  std::vector<std::pair<std::string, WorkerLoad>> problems;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    oracle_job::OracleJob oracle = oracle_job::makeJob(seed);
    switch (seed % 4) {
      case 1:
        for (auto& wanted : oracle.job.preset.skill) wanted->level += 1;
        break;
      case 2:
        oracle.job.amulet(3900, {{oracle_job::kOracleWeaponSkill, 2}});
        break;
      case 3:
        oracle.job.preset.max = 3;
        break;
      default:
        break;
    }
    problems.emplace_back("small" + std::to_string(seed), oracle.job.load());
  }
  return problems;
}
