#include "domain/buildsim/engine/extra_check_search.h"

#include <algorithm>

#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/build_simulator_worker.h"
#include "domain/buildsim/engine/complete_search.h"
#include "domain/buildsim/engine/search_context.h"

namespace {

// Whether two gears have the same slots, in any order.
bool sameSlotsInAnyOrder(const GearData& a, const GearData& b) {
  auto sorted = [](const GearData& g) {
    std::array<std::pair<std::int64_t, std::int64_t>, 3> slots{};
    for (std::size_t j = 0; j < 3; ++j) slots[j] = {g.slotLevel[j], g.slotType[j]};
    std::sort(slots.begin(), slots.end());
    return slots;
  };
  return sorted(a) == sorted(b);
}

// Whether a candidate of the preparation is the gear of an earlier build (made by another
// preparation of the same tables): the same piece, or a template of the same slots.
bool samePreparedGear(const GearData& candidate, const GearData& gear) {
  if (candidate.part != gear.part || candidate.gearId != gear.gearId || candidate.userId != gear.userId ||
      candidate.custom != gear.custom)
    return false;
  return gear.gearId >= 0 || sameSlotsInAnyOrder(candidate, gear);
}

// What a candidate's slots take at most, larger sizes counting more.
std::int64_t slotWeight(const SearchContext::GearInfo& info) {
  std::int64_t weight = 0;
  for (std::size_t c = 1; c < info.cells.size(); ++c)
    weight += info.cells[c] * static_cast<std::int64_t>(c <= 4 ? c : c - 4);
  return weight;
}

}  // namespace

void ExtraCheckSearch::setBase(WorkerLoad base) {
  base_.emplace();
  base_->load = std::move(base);
  base_->load.settings.conditions = base_->load.settings.conditions.copy();
  base_->load.settings.conditions.maxResultConditions = kBaseBuilds + 1;
  base_->load.syncTime = 0;
  base_->load.escache.reset();
}

ExtraCheckSearch::Answer ExtraCheckSearch::check(SearchJobContext& job, const WorkerLoad& load,
                                                 std::int64_t skillId) {
  std::vector<BuildPreparation> prepared = BuildBranch::analyze(load, true, true);
  if (prepared.empty()) return Answer::kDoesNotFit;
  job.foundBuilds.clear();
  job.recordedGears.clear();
  job.snapshots.clear();
  job.workerResultNum = 0;
  job.preparation = std::move(prepared.front());
  job.beginRun();

  if (!witnesses_.empty()) {
    ExactDecorations exact(job.searchRun().context);
    // A witness that fits goes to the front: the loop goes over a copy.
    const std::deque<std::array<GearPtr, 7>> witnesses = witnesses_;
    for (const auto& gears : witnesses) {
      if (job.cancelled()) return Answer::kCancelled;
      if (witnessFits(job, exact, gears, skillId)) return Answer::kFits;
    }
  }
  if (base_ && !base_->made && !makeBase(job)) return Answer::kCancelled;

  // The complete search over the candidates without the gear that gives only skill 111; then,
  // when it found nothing, the bonus stage with them.
  BuildPreparation withBonus = job.preparation;
  auto& gears = job.preparation.gears;
  const std::vector<const GearData*> bonus = job.preparation.bonusGear;
  gears.erase(std::remove_if(gears.begin(), gears.end(),
                             [&](const auto& g) {
                               return std::find(bonus.begin(), bonus.end(), g.get()) != bonus.end();
                             }),
              gears.end());
  job.preparation.bonusGear.clear();
  const std::vector<GearPtr> seen(gears.begin(), gears.end());
  const std::vector<std::array<GearPtr, 7>> none;
  for (const bool bonusStage : {false, true}) {
    if (bonusStage) job.preparation = std::move(withBonus);
    job.beginRun();
    CompleteSearch search(job, none, seen, bonusStage);
    if (base_ && base_->builds && baseHolds(job)) search.requireBuilds(*base_->builds);
    if (search.run() == CompleteSearch::Outcome::kCancelled) return Answer::kCancelled;
    if (job.workerResultNum > 0) {
      remember(job.recordedGears.back());
      return Answer::kFits;
    }
    // The bonus stage only where it may add a build: the cheap checks first.
    if (!bonusStage &&
        (bonus.empty() || !CompleteSearch::bonusCanAdd(withBonus) || !search.bonusStageMayComplete()))
      break;
  }
  return Answer::kDoesNotFit;
}

bool ExtraCheckSearch::witnessFits(SearchJobContext& job, ExactDecorations& exact,
                                   const std::array<GearPtr, 7>& gears, std::int64_t skillId) {
  const BuildPreparation& preparation = job.preparation;
  SearchContext& context = job.searchRun().context;
  const int wanted = skillId > 0 ? context.wantedIndexOf(skillId) : -1;
  std::array<GearPtr, 7> chosen{};
  for (std::size_t p = 0; p < chosen.size(); ++p) {
    if (preparation.build.gears[p]) continue;
    const GearData* gear = gears[p].get();
    std::int64_t best = -1;
    std::pair<std::int64_t, std::int64_t> bestValue{-1, -1};
    for (std::size_t i = 0; i < preparation.gears.size(); ++i) {
      const GearData& candidate = *preparation.gears[i];
      if (candidate.part != static_cast<std::int64_t>(p)) continue;
      if (gear) {
        if (!samePreparedGear(candidate, *gear)) continue;
        best = static_cast<std::int64_t>(i);
        break;
      }
      // An empty part gets the gear with the most of the checked skill, then the most slots.
      const auto& info = context.candidate(i);
      const std::pair<std::int64_t, std::int64_t> value{
          wanted >= 0 ? info.levels[static_cast<std::size_t>(wanted)] : 0, slotWeight(info)};
      if (value > bestValue) {
        bestValue = value;
        best = static_cast<std::int64_t>(i);
      }
    }
    if (best >= 0) {
      chosen[p] = preparation.gears[static_cast<std::size_t>(best)];
      context.setGear(p, &context.candidate(static_cast<std::size_t>(best)));
    }
  }
  std::array<std::int64_t, 9> cells = context.cells();
  const std::vector<std::int64_t>& need = context.needs();
  bool fits = job.reserveEmptySlots(cells);
  if (fits && std::any_of(need.begin(), need.end(), [](std::int64_t n) { return n > 0; })) {
    ++job.counters.solverCalls;
    fits = exact.solve(need, ExactDecorations::slotsOf(cells), nullptr);
  }
  std::array<GearPtr, 7> found = preparation.build.gears;
  for (std::size_t p = 0; p < chosen.size(); ++p) {
    if (!chosen[p]) continue;
    found[p] = chosen[p];
    context.setGear(p, nullptr);
  }
  if (fits) remember(found);
  return fits;
}

void ExtraCheckSearch::remember(const std::array<GearPtr, 7>& gears) {
  const auto known = std::find(witnesses_.begin(), witnesses_.end(), gears);
  if (known != witnesses_.end()) witnesses_.erase(known);
  witnesses_.push_front(gears);
  if (witnesses_.size() > kWitnesses) witnesses_.pop_back();
}

bool ExtraCheckSearch::makeBase(const SearchJobContext& job) {
  Base& base = *base_;
  base.made = true;
  BuildSimulatorWorker worker(0, nullptr, job.cancelFlag());
  worker.setFewestDecorations(false);
  worker.load = base.load;
  worker.initLoad();
  if (worker.start() == BuildWorkerState::WorkCancelled) return false;
  if (worker.workerResultNum > kBaseBuilds) return true;
  base.builds = std::move(worker.recordedGears);
  for (const auto& [id, condition] : worker.preparation.skillConditions) {
    base.ids.push_back(id);
    base.levels.push_back(condition.level);
  }
  const std::vector<BuildPreparation> every = BuildBranch::analyze(base.load, true, true);
  for (const auto& gear : every.front().gears) {
    if (gear->part == 6) base.weapons.push_back(gear);
  }
  return true;
}

bool ExtraCheckSearch::baseHolds(const SearchJobContext& job) const {
  const Base& base = *base_;
  const auto& wanted = job.searchRun().context.wanted();
  if (wanted.size() < base.ids.size()) return false;
  for (std::size_t i = 0; i < base.ids.size(); ++i) {
    if (wanted[i].skill.id != base.ids[i] || wanted[i].level < base.levels[i]) return false;
  }
  // A weapon the base has, or one whose slots are all the base's weapon of those slots gives its
  // skills (a weapon of no wanted skill of the base joins a template of its slots there, or is
  // left out when it has no slot and no skill 111).
  for (const auto& gear : job.preparation.gears) {
    if (gear->part != 6 || givesBaseSkills(*gear)) continue;
    if (gear->slotNumL1Sum + gear->slotNumL2Sum == 0 && gear->skills.count(SearchContext::kBonusSkill) == 0)
      continue;
    const bool known = std::any_of(base.weapons.begin(), base.weapons.end(), [&](const GearPtr& weapon) {
      return weapon->gearId == gear->gearId || sameSlotsInAnyOrder(*weapon, *gear);
    });
    if (!known) return false;
  }
  return true;
}
