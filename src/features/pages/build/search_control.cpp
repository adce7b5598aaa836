/*
 * Gives the pages one SearchControl to call: the installed one if any, otherwise a built-in
 * control that forwards every call to the process's cache simulator. install replaces the control,
 * and installing null returns to the built-in one.
 */
#include "features/pages/build/search_control.h"

#include "domain/buildsim/coordinator/cache_simulator.h"

namespace {

// The process's coordinator, created (with its workers) at the first call that reads it.
class CoordinatorControl : public SearchControl {
 public:
  BuildSimulatorState state() const override { return sim().state; }
  int extraPhase() const override { return sim().extraPhase(); }
  std::int64_t extraProgress() const override { return sim().extraProgress; }
  std::int64_t elapsedMilliseconds() const override { return sim().stopwatch.elapsedMilliseconds(); }
  std::string lastError() const override { return sim().lastError; }
  void beginSearch(WorkerUserSettings settings) override { sim().beginSearch(std::move(settings)); }
  void beginExtraSearch(WorkerUserSettings settings) override { sim().beginExtraSearch(std::move(settings)); }
  void resetSearch() override { sim().resetSearch(); }

 private:
  // Every call goes through CacheSimulator::instance(), so the simulator is reached only when a
  // control method is first called.
  static BuildSimulator& sim() { return CacheSimulator::instance().simulator(); }
};

std::shared_ptr<SearchControl>& installed() {
  // A function-local static, made on first use and empty until install is called.
  static std::shared_ptr<SearchControl> control;
  return control;
}

}  // namespace

SearchControl& SearchControl::coordinator() {
  static CoordinatorControl control;
  return control;
}

SearchControl& SearchControl::current() {
  const std::shared_ptr<SearchControl>& control = installed();
  // The static shared_ptr keeps the installed control alive, so the returned reference holds until
  // a later install replaces it.
  return control ? *control : coordinator();
}

void SearchControl::install(std::shared_ptr<SearchControl> control) {
  installed() = std::move(control);
}
