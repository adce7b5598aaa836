// Small search jobs built in code for the gear-search tests, with the start-up decoration caches
// derived from the decorations the way the interface side derives them, and helpers that run a
// worker over them.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/buildsim/records/simulator_preset.h"
#include "base/buildsim/records/slot_layouts.h"
#include "base/sdk/core/logger.h"
#include "domain/buildsim/engine/build_simulator_worker.h"

class SearchJob {
 public:
  static constexpr std::int64_t kWeaponKind = 0;
  static constexpr std::int64_t kArmourKind = 1;

  SimulatorPreset preset;
  std::vector<TalismanData> talismans;
  IdMap<std::int64_t> userDecors;
  std::int64_t algorithmVersion = 5;
  std::int64_t syncTime = 0;

  SearchJob() {
    preset.hr = SharedList<std::int64_t>{0, 1, 2};
    preset.max = 1000;
  }
  // A copy owns its lists: editing one job's conditions leaves the other's alone.
  SearchJob(const SearchJob& other) { *this = other; }
  SearchJob& operator=(const SearchJob& other) {
    if (this == &other) return *this;
    preset = other.preset;
    for (auto* list : {&preset.weapon, &preset.excludeArmor, &preset.excludeTalisman, &preset.excludeWeapon,
                       &preset.lockGear, &preset.decor, &preset.emptyslot, &preset.sex, &preset.hr}) {
      *list = list->clone();
    }
    preset.skill.clear();
    for (const auto& s : other.preset.skill) preset.skill.push_back(std::make_shared<SkillCondition>(*s));
    talismans = other.talismans;
    userDecors = other.userDecors;
    algorithmVersion = other.algorithmVersion;
    syncTime = other.syncTime;
    skills_ = other.skills_;
    skillType_ = other.skillType_;
    decors_ = other.decors_;
    gems_ = other.gems_;
    armour_ = other.armour_;
    amulets_ = other.amulets_;
    weapons_ = other.weapons_;
    names_ = other.names_;
    return *this;
  }

  // A skill; category 3 makes it a weapon skill.
  SearchJob& skill(std::int64_t id, std::int64_t category = 0) {
    skills_.insert_or_assign(id, WorkerSkillRow{id, 7, 100.0});
    skillType_.insert_or_assign(id, category);
    names_.insert_or_assign(id, "skill " + std::to_string(id));
    return *this;
  }
  SearchJob& decor(std::int64_t id, std::int64_t size, std::int64_t skill1, std::int64_t level1,
                   std::int64_t skill2 = 0, std::int64_t level2 = 0, std::int64_t kind = kArmourKind) {
    decors_.insert_or_assign(id, WorkerDecorRow{id, 1, size, skill1, level1, skill2, level2});
    GemPrepareData gem;
    gem.gemId = id;
    gem.gemSize = size;
    gem.skillId1 = skill1;
    gem.skillLevel1 = level1;
    gem.skillId2 = skill2;
    gem.skillLevel2 = level2;
    gem.decorType = kind;
    gem.name = "decor " + std::to_string(id);
    gems_.push_back(gem);
    names_.insert_or_assign(id, *gem.name);
    return *this;
  }
  SearchJob& armour(std::int64_t id, std::int64_t part, std::vector<std::int64_t> slots,
                    std::vector<SkillCondition> skills = {}, std::int64_t def = 0) {
    skills.resize(7);
    armour_.insert_or_assign(id, WorkerArmorRow{id, part, 1, def, {}, std::move(slots), std::move(skills)});
    names_.insert_or_assign(id, "armour " + std::to_string(id));
    return *this;
  }
  SearchJob& amulet(std::int64_t id, std::vector<SkillCondition> skills) {
    skills.resize(3);
    amulets_.insert_or_assign(id, WorkerAmuletRow{id, 1, std::move(skills)});
    names_.insert_or_assign(id, "talisman " + std::to_string(id));
    return *this;
  }
  SearchJob& weapon(std::int64_t id, std::vector<std::int64_t> slots,
                    std::vector<SkillCondition> skills = {}) {
    skills.resize(4);
    weapons_.insert_or_assign(id, WorkerWeaponRow{id, 0, 1, 0, std::move(slots), std::move(skills)});
    names_.insert_or_assign(id, "weapon " + std::to_string(id));
    return *this;
  }
  SearchJob& ownTalisman(std::int64_t id, std::vector<SkillCondition> skills,
                         std::array<std::int64_t, 3> slots, std::array<std::int64_t, 3> slotType) {
    TalismanData t;
    t.id = id;
    t.skills = std::move(skills);
    t.slots = slots;
    t.slotType = slotType;
    talismans.push_back(t);
    return *this;
  }
  // Changes every armour row of the job.
  SearchJob& changeArmour(const std::function<void(WorkerArmorRow&)>& change) {
    for (auto it = armour_.begin(); it != armour_.end(); ++it) change(it.value());
    return *this;
  }
  SearchJob& want(std::int64_t id, std::int64_t level) {
    preset.skill.push_back(std::make_shared<SkillCondition>(id, level));
    return *this;
  }
  // Owned decorations only, `count` of this one.
  SearchJob& own(std::int64_t decorId, std::int64_t count) {
    preset.decor = SharedList<std::int64_t>{0, 0, 1};
    userDecors.insert_or_assign(decorId, count);
    return *this;
  }

  WorkerLoad load() const {
    IdMap<double> skillSV;
    IdMap<std::int64_t> level1;
    IdMap<std::vector<GemPrepareData>> carriers;
    for (const auto& [id, row] : skills_) skillSV.insert_or_assign(id, 100.0);
    for (const auto& gem : gems_) {
      const double value = 1.0 / static_cast<double>(gem.skillLevel1 + gem.skillLevel2);
      for (auto [s, level] :
           {std::pair{gem.skillId1, gem.skillLevel1}, std::pair{gem.skillId2, gem.skillLevel2}}) {
        if (s == 0) continue;
        skillSV[s] = std::min(skillSV.count(s) ? skillSV[s] : 100.0, value);
        if (level == 1) level1[s] = std::min(level1.count(s) ? level1[s] : 99, gem.gemSize);
        carriers[s].push_back(gem);
      }
    }
    DecorMap unique;
    DecorListMap normal;
    for (const auto& [s, list] : carriers) {
      if (list.size() == 1) {
        unique.insert_or_assign(s, list.front());
      } else {
        normal.insert_or_assign(s, list);
      }
    }
    IdMap<WorkerSkillRow> skills = skills_;
    for (auto it = skills.begin(); it != skills.end(); ++it) it.value().skillSv = skillSV.at(it->first);
    WorkerCache wc;
    wc.cachedArmorSlotCombos = makeShared(slotLayoutKeys());
    wc.cachedWeaponSlotCombos = makeShared(slotLayoutKeys());
    wc.cachedSkillSV = makeShared(skillSV);
    wc.cachedSkillType = makeShared(skillType_);
    wc.cachedSkillLv1GemSize = makeShared(level1);
    wc.cachedUniqueDecors = makeShared(unique);
    wc.cachedNormalDecors = makeShared(normal);
    wc.skillTable = makeShared(skills);
    wc.decorTable = makeShared(decors_);
    wc.armorTable = makeShared(armour_);
    wc.amuletTable = makeShared(amulets_);
    wc.weaponTable = makeShared(weapons_);
    wc.cachedGearNames = makeShared(names_);
    WorkerUserSettings settings(preset.toConditionData(), {1, 1, 1, 1}, userDecors, talismans, {},
                                algorithmVersion);
    WorkerLoad job(wc, settings, syncTime);
    return job;
  }

  const std::vector<GemPrepareData>& gems() const { return gems_; }
  // Skill id -> category, in the order the skills were added.
  const IdMap<std::int64_t>& skillTypes() const { return skillType_; }

 private:
  IdMap<WorkerSkillRow> skills_;
  IdMap<std::int64_t> skillType_;
  IdMap<WorkerDecorRow> decors_;
  std::vector<GemPrepareData> gems_;
  IdMap<WorkerArmorRow> armour_;
  IdMap<WorkerAmuletRow> amulets_;
  IdMap<WorkerWeaponRow> weapons_;
  IdMap<std::string> names_;
};

// Weapon skill 1 wanted at 3 from two weapons of one and two size-1 slots and two game talismans
// of that skill alone (two and three levels). The walk finds nothing (its preparation leaves such
// talismans out); every build comes from the complete search after it.
inline SearchJob onlyTheCompleteSearchFindsJob() {
  constexpr std::int64_t kSkill = 1;
  SearchJob job;
  job.skill(kSkill, 3);
  job.decor(10, 1, kSkill, 1, 0, 0, SearchJob::kWeaponKind);
  job.weapon(4000, {1, 0, 0}).weapon(4001, {1, 1, 0});
  job.amulet(3000, {{kSkill, 2}}).amulet(3001, {{kSkill, 3}});
  job.want(kSkill, 3);
  return job;
}

// A slice clock that stops the search at a chosen level entry: after `fresh` entries beyond the
// ones that only replay a resumed chain (one per stored snapshot); never when `fresh` is below 0.
// An observer may look at the worker at every entry.
class EntryClock : public SliceClock {
 public:
  EntryClock(const BuildSimulatorWorker* const* worker, std::int64_t fresh)
      : worker_(worker), fresh_(fresh) {}
  void reset() override {
    entries_ = 0;
    replay_ = *worker_ ? static_cast<std::int64_t>((*worker_)->snapshots.size()) : 0;
  }
  std::int64_t elapsedMs() override {
    ++entries_;
    if (onEntry) onEntry(**worker_);
    return fresh_ >= 0 && entries_ > fresh_ + replay_ ? 1 : 0;
  }
  void setFresh(std::int64_t fresh) { fresh_ = fresh; }

  std::function<void(const BuildSimulatorWorker&)> onEntry;

 private:
  const BuildSimulatorWorker* const* worker_;
  std::int64_t fresh_;
  std::int64_t entries_ = 0;
  std::int64_t replay_ = 0;
};

// A worker whose clock stops after `fresh` level entries per slice (never when below 0). Its
// slices are tested at every level entry, so syncTime is 1.
struct SteppedWorker {
  explicit SteppedWorker(std::int64_t fresh = -1) {
    auto clock = std::make_unique<EntryClock>(&self, fresh);
    clockPtr = clock.get();
    worker = std::make_unique<BuildSimulatorWorker>(1, std::move(clock));
    self = worker.get();
  }
  BuildSimulatorWorker& operator*() { return *worker; }
  BuildSimulatorWorker* operator->() { return worker.get(); }

  const BuildSimulatorWorker* self = nullptr;
  EntryClock* clockPtr = nullptr;
  std::unique_ptr<BuildSimulatorWorker> worker;
};

// Drops the worker's console lines for the life of the object.
class QuietConsole {
 public:
  QuietConsole() : previous_(setConsoleSink([](std::string_view) {})) {}
  ~QuietConsole() { setConsoleSink(previous_); }

 private:
  ConsoleSink previous_;
};

// Runs a job to its end, resuming after every time-slice stop; the builds found, in order.
inline std::vector<GearBuild> runToEnd(BuildSimulatorWorker& worker, const WorkerLoad& job) {
  worker.load = job;
  worker.initLoad();
  std::vector<GearBuild> builds;
  auto take = [&] {
    for (auto& b : worker.foundBuilds) builds.push_back(std::move(b));
    worker.foundBuilds.clear();
  };
  // On several threads the builds of a slice leave while the walk goes on.
  const bool ownSliceEnd = !worker.onSliceEnd;
  if (ownSliceEnd) {
    worker.onSliceEnd = [&] {
      take();
      worker.resetTimer();
    };
  }
  BuildWorkerState state = worker.start();
  take();
  while (state == BuildWorkerState::WorkTimerFired) {
    state = worker.restore();
    take();
  }
  if (ownSliceEnd) worker.onSliceEnd = nullptr;
  return builds;
}

// A build's gears as ids by position (0 for empty) and its decorations, for comparing runs.
inline std::string describe(const GearBuild& build) {
  std::string out;
  for (const auto& gear : build.gears) {
    if (!gear) {
      out += "- ";
      continue;
    }
    out += std::to_string(gear->gearId);
    out += '/';
    out += std::to_string(gear->part);
    // Templates share the id -1: their slots tell them apart.
    if (gear->gearId < 0) {
      out += "[";
      for (std::size_t i = 0; i < 3; ++i) out += std::to_string(gear->slotLevel[i] + 10 * gear->slotType[i]);
      out += ':';
      out += std::to_string(gear->slotNumL1[0] + gear->slotNumL2[0]);
      out += 'a';
      out += std::to_string(gear->slotNumL1[1] + gear->slotNumL2[1]);
      out += "w]";
    }
    out += " ";
  }
  out += "|";
  for (const auto& [id, count] : build.gems) {
    out += ' ';
    out += std::to_string(id);
    out += 'x';
    out += std::to_string(count);
  }
  return out;
}
