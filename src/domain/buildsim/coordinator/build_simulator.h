// The search coordinator. Lives on the interface thread and owns five worker threads: one build
// worker for normal searches and four extra workers for the checks of the extra-skill search.
// Workers share nothing with it: every exchange is a MainSubMessage with JSON text.
//
// What the coordinator needs of the layers around it comes in through BuildSimulatorServices, so
// tests run it over small jobs and a loop they drive by hand.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "domain/buildsim/coordinator/stopwatch.h"
#include "domain/buildsim/engine/worker_load.h"
#include "domain/buildsim/workers/main_loop_poster.h"
#include "domain/buildsim/workers/message_port.h"
#include "domain/buildsim/workers/worker_thread.h"
#include "domain/gamedata/cache_simulator_port.h"

// One skill of the skill table, in table order, with the highest level it can reach.
struct SkillLevelCap {
  std::int64_t skillId = 0;
  std::int64_t levelCap = 0;
};

struct BuildSimulatorServices {
  // The interface loop. Required.
  std::shared_ptr<MainLoopPoster> loop;
  // A new worker cache, loaded from the start-up caches and the tables.
  std::function<WorkerCache()> makeWorkerCache;
  // The summary of a found build, computed. Unset, results hold no summaries (tests of the
  // protocol only count them).
  std::function<std::shared_ptr<GearBuildSummary>(GearBuild)> summarize;
  // The skills whose levels the extra-skill search checks, in table order.
  std::function<std::vector<SkillLevelCap>()> skillLevelCaps;
  // The build worker's slice clock; unset, the monotonic clock.
  std::function<std::unique_ptr<SliceClock>()> makeBuildClock;
  // How many threads the build worker searches with (the program's services: ParallelWalk's
  // default), and after how many milliseconds of a job its helpers start (below 0: the worker's
  // own delay).
  std::size_t searchThreads = 1;
  std::int64_t helperDelayMs = -1;
  // Work on one reply, or on writing one job text, is split over loop turns once it has taken
  // this long.
  std::int64_t replyBudgetMs = 8;
};

// The coordinator's record of one worker.
struct WorkerData {
  std::int64_t id = 0;
  // The thread; gone once the worker is killed.
  std::unique_ptr<WorkerThread> isolate;
  // The worker's own port; unset until its handshake.
  SendPort sendPort;
  bool ready = false;
};

class BuildSimulator : public SearchCoordinator {
 public:
  static constexpr std::size_t kExtraWorkerCount = 4;
  // Builds summarised per step when a reply is split over loop turns.
  static constexpr std::size_t kReplyChunk = 200;
  // A reply text above this size is freed in a loop turn of its own.
  static constexpr std::size_t kLargeReplyText = std::size_t{1} << 20;

  explicit BuildSimulator(BuildSimulatorServices services);
  // Kills every worker and waits for the threads to end.
  ~BuildSimulator() override;
  BuildSimulator(const BuildSimulator&) = delete;
  BuildSimulator& operator=(const BuildSimulator&) = delete;

  // Starts a normal search on the build worker; call in state Ended only.
  void beginSearch(WorkerUserSettings settings);
  // Starts the extra-skill search; call in state Ended only.
  void beginExtraSearch(WorkerUserSettings settings);
  // Stops whatever runs by killing every worker and starting a new set.
  void resetSearch();
  // Sends a job to the worker with that id; nothing when no such worker is registered.
  void reuseSearch(std::int64_t workerId, const WorkerLoad& load, const SendPort& answerPort);
  void changeState(BuildSimulatorState next);
  // Ended once every registered worker has answered its handshake.
  void checkWorkers();
  void notifyResults(const GearBuildSummaryList& summaries);

  // Listeners of the two receive ports.
  void handleWorkerMessage(MainSubMessage message);
  void handleExtraSearchMessage(MainSubMessage message);

  // The phases of the extra-skill search.
  void executePhase1(const WorkerLoad& load);
  void executePhase2(const IdMap<std::int64_t>& wanted, const WorkerLoad& load);
  void executePhase3(const WorkerLoad& load);

  // Phase 1's checks for extra worker i (0-2): armour-kind slots of size i+1 with 1-7 extra
  // slots, then weapon-kind slots of size i+1 with 1-3.
  static std::vector<std::int64_t> phase1Checks(std::size_t worker);
  // Phase 2's check lists: all levels of one skill go to the list with the fewest checks so far
  // (the earliest on a tie), as skill × 100 + level.
  static std::vector<std::vector<std::int64_t>> balanceChecks(
      const std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>>& queued, std::size_t lists);
  // Wanted skill levels, and for i 1-4 the wanted empty slots of size i of both kinds together
  // under -i.
  static IdMap<std::int64_t> wantedLevelsOf(const ConditionData& conditions);
  // Whether a slot code that phase 1 found is handed on: only when its count is above the wanted
  // empty slots of its size (absent keys count as 0).
  static bool phase1Reports(std::int64_t code, const IdMap<std::int64_t>& wanted);

  std::size_t workerCount() const override { return workers.size(); }
  // Below 0: the last search was a normal one; 0-6 the extra-skill search's phase.
  int extraPhase() const override { return extraPhase_; }

  Stopwatch stopwatch;
  GearBuildSummaryList results;
  std::vector<std::int64_t> foundExtraSkills;
  BuildSimulatorState state = BuildSimulatorState::Idle;
  std::shared_ptr<WorkerData> basicWorker;
  std::vector<std::shared_ptr<WorkerData>> extraWorkers;
  std::map<std::int64_t, std::shared_ptr<WorkerData>> workers;
  std::set<std::int64_t> pendingWorkers;
  WorkerLoad _load;
  std::shared_ptr<LoopPort> receivePort;
  std::shared_ptr<LoopPort> receivePortExtra;
  // Per job of the extra-skill search (worker id + 100 × phase): [done, total, weight].
  std::map<std::int64_t, std::array<std::int64_t, 3>> progressTable;
  std::int64_t extraProgress = 0;
  // Why the last search could not start; empty when it did.
  std::string lastError;

 private:
  // Builds of one reply still to be summarised. They are read from the text as they are
  // summarised, so a large reply is read in steps too; a text not laid out one build per line is
  // read whole on arrival.
  struct PendingReply {
    std::int64_t workerId = 0;
    MainSubMessageType type = MainSubMessageType::RespWorkerResultsSync;
    std::string payload;
    // Each build's text in payload, as (offset, length).
    std::vector<std::pair<std::size_t, std::size_t>> buildTexts;
    std::vector<GearBuild> builds;
    std::size_t next = 0;
    GearBuildSummaryList summaries;
    std::size_t size() const { return buildTexts.empty() ? builds.size() : buildTexts.size(); }
  };

  // A job text being written over loop turns, and where it goes.
  struct JobWrite {
    JobWrite(std::int64_t workerId, std::shared_ptr<const WorkerLoad> job, SendPort port,
             std::function<void()> then)
        : workerId(workerId), writer(std::move(job)), port(std::move(port)), then(std::move(then)) {}
    std::int64_t workerId;
    WorkerLoad::TextWriter writer;
    SendPort port;
    // Runs once the text is sent.
    std::function<void()> then;
  };

  void _initWorkers();
  void _resetWorkers();
  std::shared_ptr<WorkerData> startWorker(WorkerEntry entry, const SendPort& answerPort);
  void cleanWorkers();
  void handshake(const MainSubMessage& message);
  // Takes the payload out of `message`.
  void takeResults(MainSubMessage& message);
  void pumpReplies();
  void finishReply(PendingReply& reply);
  // The next build of the reply, read; none when its text cannot be read.
  std::optional<GearBuild> nextBuild(PendingReply& reply);
  // Puts in the build, for each of its gears, the record read before for an equal gear text.
  void shareGears(GearBuild& build, const nlohmann::ordered_json& json);
  void startFailed(const std::exception& error);
  IdMap<std::int64_t> wantedLevels() const;
  void phase1Reply(const MainSubMessage& message, const IdMap<std::int64_t>& wanted);
  void phase2Reply(const MainSubMessage& message);
  void phase3Reply(const MainSubMessage& message);
  void progressReply(const MainSubMessage& message);
  // Appends the codes the workers of the phase found, in the workers' order.
  void takePhaseFound();
  // Writes how many progress messages came since the last time, if any.
  void logProgressReports();
  // Sends the extra worker `index` its checks, then posts the next worker's job.
  void sendCheckJob(std::shared_ptr<const std::vector<std::vector<std::int64_t>>> lists, std::size_t index);
  // Writes the job's text from the next loop turn on, within the turn budget, then sends it as
  // reuseSearch does and runs `then`. A stop meanwhile drops it.
  void sendJobInSteps(std::int64_t workerId, std::shared_ptr<const WorkerLoad> job, const SendPort& port,
                      std::function<void()> then = nullptr);
  void writeJobStep(const std::shared_ptr<JobWrite>& write);
  // Runs `step` in a later loop turn, unless the coordinator is gone or stopped meanwhile.
  void postNextTurn(std::function<void()> step);

  BuildSimulatorServices services_;
  int extraPhase_ = -1;
  // The codes each extra worker found in the running phase, by worker id.
  std::map<std::int64_t, std::vector<std::int64_t>> phaseFound_;
  // Progress messages of the extra-skill search not yet written to the log.
  std::int64_t progressReports_ = 0;
  std::deque<PendingReply> replies_;
  bool pumpPosted_ = false;
  // Raised by every stop, so work posted before it does nothing after it.
  std::uint64_t generation_ = 0;
  // Tasks posted to the loop check it, so none runs after the coordinator is gone.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
  // Killed threads not yet joined.
  std::vector<std::unique_ptr<WorkerThread>> dying_;
  // The gears of the current search's builds by their JSON text. The builds of a search hold the
  // same few hundred gears again and again; read one record apiece, they took most of the memory
  // of a search with a large result limit.
  std::unordered_map<std::string, GearPtr> sharedGears_;
};
