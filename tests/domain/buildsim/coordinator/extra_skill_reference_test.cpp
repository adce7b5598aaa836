// The codes of whole extra-skill searches against the codes an earlier version found
// (search_reference/extra_*.txt): the same codes, in the same order. Each search runs through the
// coordinator with its five worker threads, as the program runs it, over the reference condition
// sets: the benchmark's sets and the data set's own presets on the installed default set, and the
// oracle's small problems.
//
// OLLARO_WRITE_SEARCH_REFERENCE=1 writes the files from the search as it is instead of comparing.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>

#include "domain/buildsim/coordinator/build_simulator.h"
#include "domain/buildsim/coordinator/search_services.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/buildsim/engine/search_fixture.h"
#include "installed_set.h"
#include "search_condition_sets.h"
#include "search_reference_problems.h"

namespace {

// The codes the coordinator hands on for these settings; none when it has not ended in time.
std::optional<std::vector<std::int64_t>> extraCodes(BuildSimulatorServices services,
                                                    const WorkerUserSettings& settings) {
  auto loop = std::make_shared<ManualLoop>();
  services.loop = loop;
  BuildSimulator sim(std::move(services));
  if (!loop->runUntil([&] { return sim.state == BuildSimulatorState::Ended; })) return std::nullopt;
  std::optional<std::vector<std::int64_t>> codes;
  sim.onExtraSkills = [&](SearchCoordinator&, const std::vector<std::int64_t>& found) { codes = found; };
  sim.beginExtraSearch(settings);
  const bool ended = loop->runUntil([&] { return codes && sim.state == BuildSimulatorState::Ended; },
                                    std::chrono::minutes(30));
  return ended ? codes : std::nullopt;
}

// Writes or compares the codes of one search under `name`.
void checkCodes(const std::string& name, const std::vector<std::int64_t>& got) {
  const auto file = referenceFolder() / ("extra_" + name + ".txt");
  if (referenceWriting()) {
    std::ofstream out(file);
    for (const std::int64_t code : got) out << code << '\n';
    return;
  }
  std::ifstream in(file);
  ASSERT_TRUE(in) << "no reference " << file;
  std::vector<std::int64_t> expected;
  for (std::int64_t code = 0; in >> code;) expected.push_back(code);
  EXPECT_EQ(got, expected) << name;
  std::printf("%-22s codes %4zu\n", name.c_str(), got.size());
}

// The services of the program over the installed set.
BuildSimulatorServices installedServices() {
  return gameDataSearchServices(nullptr);
}

// Over one of the oracle's small jobs: its skills in table order, each up to its highest level.
BuildSimulatorServices jobServices(const WorkerLoad& load) {
  BuildSimulatorServices services;
  const WorkerCache wc = load.wc;
  services.makeWorkerCache = [wc] { return wc; };
  services.skillLevelCaps = [wc] {
    std::vector<SkillLevelCap> caps;
    for (const auto& [id, row] : *wc.skillTable) caps.push_back({id, row.maxLevel});
    return caps;
  };
  return services;
}

class ExtraSkillReference : public testing::TestWithParam<std::string> {};

TEST_P(ExtraSkillReference, FoundCodesAreTheRecordedOnes) {
  const std::string& name = GetParam();
  QuietConsole quiet;
  BuildSimulatorServices services;
  std::optional<WorkerUserSettings> settings;
  if (name.rfind("small", 0) == 0) {
    for (auto& [problem, load] : smallReferenceProblems()) {
      if (problem != name) continue;
      services = jobServices(load);
      settings = load.settings;
    }
  } else {
    if (!installedSetLoaded("extra_skill_reference"))
      GTEST_SKIP() << "no installed data set: build dataset_default";
    services = installedServices();
    const WorkerCache cache = makeWorkerCache();
    const std::pair<const char*, ConditionSet> sets[] = {{"easy", ConditionSet::Easy},
                                                         {"medium", ConditionSet::Medium},
                                                         {"hard", ConditionSet::Hard},
                                                         {"infeasible", ConditionSet::Infeasible}};
    for (const auto& [set, value] : sets) {
      if (name == set) settings = conditionSet(value, cache);
    }
    if (name.rfind("preset_", 0) == 0) settings = presetConditionSet(name.substr(7));
  }
  ASSERT_TRUE(settings) << "no condition set " << name;
  const auto begin = std::chrono::steady_clock::now();
  const auto codes = extraCodes(std::move(services), *settings);
  ASSERT_TRUE(codes) << name << ": the extra-skill search did not end";
  std::printf("%-22s %.1f s\n", name.c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
  checkCodes(name, *codes);
}

INSTANTIATE_TEST_SUITE_P(ConditionSets, ExtraSkillReference,
                         testing::Values("easy", "medium", "hard", "infeasible", "preset_easy",
                                         "preset_easy-weapon", "preset_medium", "preset_hard",
                                         "preset_infeasible", "small1", "small2", "small3", "small4",
                                         "small5", "small6", "small7", "small8", "small9", "small10",
                                         "small11", "small12"),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
