// A coordinator over small jobs and a loop the test drives, recording what it hands to the
// interface side.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "domain/buildsim/coordinator/build_simulator.h"
#include "domain/buildsim/engine/search_fixture.h"

// Stops the search (time slice over) after every `every` level entries since the slice began;
// replays of a resumed chain count too, so `every` must exceed the search depth. Until `gate`
// is ready it does not fire.
class EveryNthEntryClock : public SliceClock {
 public:
  EveryNthEntryClock(std::int64_t every, std::int64_t elapsed, std::shared_future<void> gate = {})
      : every_(every), elapsed_(elapsed), gate_(std::move(gate)) {}
  void reset() override { entries_ = 0; }
  std::int64_t elapsedMs() override {
    if (++entries_ < every_) return 0;
    if (gate_.valid()) gate_.wait();
    return elapsed_;
  }

 private:
  std::int64_t every_;
  std::int64_t elapsed_;
  std::shared_future<void> gate_;
  std::int64_t entries_ = 0;
};

struct CoordinatorHarness {
  explicit CoordinatorHarness(SearchJob searchJob = {}, BuildSimulatorServices extra = {})
      : job(std::move(searchJob)) {
    BuildSimulatorServices services = std::move(extra);
    services.loop = loop;
    if (!services.makeWorkerCache) services.makeWorkerCache = [this] { return job.load().wc; };
    if (!services.summarize) {
      services.summarize = [this](GearBuild build) {
        buildIds.push_back(build.id);
        return std::shared_ptr<GearBuildSummary>();
      };
    }
    sim = std::make_unique<BuildSimulator>(std::move(services));
    sim->onResults = [this](SearchCoordinator&, const GearBuildSummaryList& list) {
      events.push_back("results:" + std::to_string(list.size()));
    };
    sim->onStateChanged = [this](SearchCoordinator&, BuildSimulatorState state) {
      events.push_back(toString(state));
    };
  }

  bool runUntilState(BuildSimulatorState state) {
    return loop->runUntil([&] { return sim->state == state; });
  }
  bool ready() {
    const bool ended = runUntilState(BuildSimulatorState::Ended);
    events.clear();
    return ended;
  }
  WorkerUserSettings settings() const { return job.load().settings; }
  std::vector<std::int64_t> workerIds() const {
    std::vector<std::int64_t> ids{sim->basicWorker->id};
    for (const auto& w : sim->extraWorkers) ids.push_back(w->id);
    return ids;
  }

  QuietConsole quiet;
  std::shared_ptr<ManualLoop> loop = std::make_shared<ManualLoop>();
  SearchJob job;
  std::vector<std::string> events;
  std::vector<std::int64_t> buildIds;
  std::unique_ptr<BuildSimulator> sim;
};

// Skill 2 wanted at 2; three armour pieces each give 1 and a slot; decorations give the rest.
inline SearchJob smallJob() {
  SearchJob job;
  job.skill(2).decor(10, 1, 2, 1);
  job.armour(100, 0, {1, 0, 0}, {{2, 1}});
  job.armour(101, 1, {1, 0, 0}, {{2, 1}});
  job.armour(102, 2, {1, 0, 0}, {{2, 1}});
  job.armour(103, 3, {1, 1, 0}, {{2, 1}});
  job.armour(104, 4, {2, 0, 0}, {{2, 1}});
  job.want(2, 3);
  return job;
}
