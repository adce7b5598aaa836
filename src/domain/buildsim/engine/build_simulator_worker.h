// The build worker's job run: takes a decoded job, searches its preparation with the resumable
// gear search, and hands out the builds found in batches. A class with no thread and no port:
// the caller drives it synchronously (the coordinator wraps it in a worker thread) and sends the
// reply each outcome asks for.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/complete_search.h"
#include "domain/buildsim/engine/parallel_complete_search.h"
#include "domain/buildsim/engine/parallel_walk.h"
#include "domain/buildsim/engine/recursive_operation.h"
#include "domain/buildsim/engine/search_context.h"
#include "domain/buildsim/engine/search_job_context.h"
#include "domain/buildsim/engine/slice_clock.h"
#include "domain/buildsim/engine/worker_load.h"

// The outcome of a run, and the reply it asks for.
enum class BuildWorkerState {
  // Results sync, then the run resumes.
  WorkTimerFired,
  WorkPaused,
  WorkResultsLimit,
  WorkFinished,
  // The worker was stopped for good: no reply.
  WorkCancelled,
};

// The builds found since the last batch, as the JSON text {"builds": [...]}, one build per line.
std::string syncResultsParam(const std::vector<GearBuild>& builds);
// Where each build's JSON text lies in a text laid out as syncResultsParam writes it, as
// (offset, length); none when the text is laid out otherwise (then read it whole).
std::optional<std::vector<std::pair<std::size_t, std::size_t>>> splitResultLines(std::string_view text);

class BuildSimulatorWorker : public SearchJobContext {
 public:
  // Without a clock the worker slices by the monotonic clock. `cancel`, when given, is read at
  // every level entry and in the decoration solver's outer loop.
  explicit BuildSimulatorWorker(std::int64_t id = 0, std::unique_ptr<SliceClock> clock = nullptr,
                                const std::atomic<bool>* cancel = nullptr);
  virtual ~BuildSimulatorWorker();
  BuildSimulatorWorker(const BuildSimulatorWorker&) = delete;
  BuildSimulatorWorker& operator=(const BuildSimulatorWorker&) = delete;

  // How many threads search a job (1, the default: only the worker's own). With more, the
  // subtrees below one depth of the default variant's walk run on helper threads (ParallelWalk),
  // and so do the branches below one depth of the complete search (ParallelCompleteSearch): the
  // same builds in the same order with the same ids, found sooner. The search is then never
  // stopped for a time slice; the slices end while it waits for a helper, through onSliceEnd.
  void setSearchThreads(std::size_t threads) { threads_ = threads == 0 ? 1 : threads; }
  std::size_t searchThreads() const { return threads_; }
  // How long a job searches on the worker's thread alone before its helper threads start (with
  // several threads): most searches end within milliseconds, sooner than helpers pay. Nor do they
  // start while the machine has no idle core (its load average at least its cores less one):
  // there they only take turns with the worker. A delay set by hand starts them whatever the load.
  static constexpr std::chrono::milliseconds kHelperDelay{100};
  void setHelperDelay(std::chrono::milliseconds delay) {
    helperDelay_ = delay;
    helpersOnIdleCores_ = false;
  }
  // Test switch: the walk's helpers start at its n-th placement (and a later stage's at its
  // start if the walk got that far) instead of after the delay; 0 off.
  void setHelpersAfterPlacements(std::int64_t n) { helpersAfterPlacements_ = n; }
  // Test switch: a complete search's helpers start once it has taken about n steps (0 off).
  void setStageHelpersAfterSteps(std::int64_t n) { stageHelpersAfterSteps_ = n; }
  // Test switch: the depth whose branches the complete search runs on the helpers (0, the
  // default: chosen by the number of branches above it).
  void setCompleteSplitDepth(std::size_t depth) { completeSplitDepth_ = depth; }
  // With several threads: called whenever a time slice ends while the walk goes on (the caller
  // sends takeResults() and may take pause requests); unset, the builds wait for the next reply.
  std::function<void()> onSliceEnd;

  bool slicesByClock() const override {
    return !(parallel_ && parallel_->active()) && !(parallelComplete_ && parallelComplete_->active());
  }
  bool runChildElsewhere(RecursiveOperation& level) override;

  // Prepares the job in `load`: its preparations, search variant and slice length.
  void initLoad();
  // Runs the job from its first preparation.
  BuildWorkerState start();
  // Resumes a stopped search from its snapshots.
  BuildWorkerState restore();
  // Takes the next preparation and creates its search; false when none is left.
  bool handleNextPreparation();
  // A new time slice begins now.
  void resetTimer();
  // The SyncResultsParam text of the builds found since the last call; they leave foundBuilds.
  std::string takeResults();

  // The level still missing of each wanted skill (in the order of the preparation's wanted
  // skills), never below 0.
  IdMap<std::int64_t> getNeedSkillLevel(const GearBuild& build);
  // [weapon-skill value, other value] still required of a build, reserved empty slots included.
  std::array<double, 2> getRequiredSv(const GearBuild& build);

  std::int64_t id = 0;
  WorkerLoad load;
  std::vector<BuildPreparation> preparations;
  RecursiveOperation* operation = nullptr;
  // How many of foundBuilds were handed out; sent builds leave the list, so this stays 0.
  std::int64_t sentCount = 0;

 protected:
  // Runs the current search until it finishes or stops.
  BuildWorkerState _beginOperation();
  // After every preparation of a job's walk ended below the result limit: the job again, prepared
  // with every candidate, through CompleteSearch (when completeWhenEmpty), which adds the builds
  // the walk passed by; then, still below the limit, the bonus stage, which adds the builds that
  // only the skill 111 levels of gear without a wanted skill complete. They run in slices like the
  // walk and are resumed by restore.
  BuildWorkerState searchCompletely();
  // Back to the walk's stage, with nothing recorded (a new job or check).
  void resetStages();
  // The stage that runs: the walk, the complete search, the bonus stage, or none any more.
  enum class Stage { kWalk, kComplete, kBonus, kDone };
  Stage stage_ = Stage::kWalk;
  // The complete search of the running stage, while it has more to do.
  std::unique_ptr<CompleteSearch> complete_;
  // The complete search found that the bonus stage after it could complete a choice.
  bool bonusMayComplete_ = true;
  // The walk's preparation while the complete search runs on its own.
  std::optional<BuildPreparation> walkPreparation_;
  // The preparations were made from `load` (initLoad), so they can be made again.
  bool preparedFromLoad_ = false;
  std::size_t threads_ = 1;
  std::size_t completeSplitDepth_ = 0;
  // When the job began; the walk's helpers are still to start; the build's gears before the walk.
  std::chrono::steady_clock::time_point jobStart_ = std::chrono::steady_clock::now();
  std::chrono::milliseconds helperDelay_ = kHelperDelay;
  bool helpersOnIdleCores_ = true;
  static constexpr std::chrono::milliseconds kLoadCheckEvery{50};
  mutable std::chrono::steady_clock::time_point loadCheckedAt_{};
  mutable bool idleCores_ = true;
  bool walkHelpersDeferred_ = false;
  std::uint32_t helperChecks_ = 0;
  std::int64_t helpersAfterPlacements_ = 0;
  std::array<GearPtr, GearBuild::kPositions> walkStartGears_{};
  std::int64_t stageHelpersAfterSteps_ = 0;
  // Of the running stage after the walk: the candidates of the search before it, its build's
  // gears before it placed any, and the builds recorded before it.
  std::vector<GearPtr> stageCandidates_;
  std::array<GearPtr, GearBuild::kPositions> stageStartGears_{};
  std::ptrdiff_t stageRecorded_ = 0;
  // The helpers of the current preparation's walk, while it runs on several threads.
  std::unique_ptr<ParallelWalk> parallel_;
  // The helpers of the complete search, while it runs on several threads.
  std::unique_ptr<ParallelCompleteSearch> parallelComplete_;

 private:
  BuildWorkerState runPreparations();
  // Prepares the next stage after the walk; false when there is none to run.
  bool beginNextStage();
  // After the last stage: the walk's preparation back, no helpers.
  void endStages();
  RecursiveOperation& restoreLevel(std::int64_t depth);
  // Ends the helper threads of a walk or of the complete search and gives back what they held.
  void releaseHelpers();
  // Gives the memory the helpers freed back once the job is over (not after a slice or a pause).
  void trimAfterJob(BuildWorkerState outcome);
  static constexpr std::size_t kTrimAboveBytes = std::size_t{64} << 20;
  bool helperMemory_ = false;
  // The job has run long enough for helper threads.
  bool helpersDue() const;
  void startWalkHelpers();
  // The helpers of the stage's complete search, at its start or while it runs.
  void startStageHelpers(bool running);
  void needsOf(const GearBuild& build, const SearchContext*& context, std::unique_ptr<SearchContext>& own,
               std::vector<std::int64_t>& need);
  void ensureRun();
  // What the worker does at the end of each time slice while its helpers search.
  void endSliceWhileHelpersSearch();
};
