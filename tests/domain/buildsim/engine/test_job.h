// Small search jobs built in code for the preparation tests: a few rows per table, the 20 slot
// layouts, and conditions edited through a saved preset as the search pages do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/buildsim/records/simulator_preset.h"
#include "base/buildsim/records/slot_layouts.h"
#include "base/sdk/core/logger.h"
#include "domain/buildsim/engine/build_branch.h"

// Builder for one search job: each builder call returns *this so calls chain, and a later call
// with an id already present replaces the earlier row through insert_or_assign. The private tables
// stay empty until the matching builder is called, and load() copies all of them into a fresh
// WorkerCache each time, so a TestJob can be changed and loaded again.
class TestJob {
 public:
  SimulatorPreset preset;
  std::vector<TalismanData> talismans;
  IdMap<std::int64_t> userDecors;
  // Passed unchanged into WorkerUserSettings by load(); tests set it before calling load() or
  // prepare().
  std::int64_t algorithmVersion = 5;

  // Writes the same id into three tables at once, with the second field of WorkerSkillRow fixed at
  // 5. A level-1 gem size is stored only when level1Size is given, so a skill built without it has
  // no entry in that table at all.
  TestJob& skill(std::int64_t id, double sv, std::int64_t category = 0,
                 std::optional<std::int64_t> level1Size = {}) {
    skills_.insert_or_assign(id, WorkerSkillRow{id, 5, sv});
    skillSV_.insert_or_assign(id, sv);
    skillType_.insert_or_assign(id, category);
    if (level1Size) level1_.insert_or_assign(id, *level1Size);
    return *this;
  }
  TestJob& armour(std::int64_t id, std::int64_t part, std::vector<std::int64_t> slots,
                  std::vector<SkillCondition> skills = {}, std::int64_t rarity = 1, std::int64_t def = 0) {
    // Pads or cuts the skill list to exactly seven conditions, filling with default SkillCondition
    // values: {{14, 2}} becomes one real condition followed by six defaults.
    skills.resize(7);
    armour_.insert_or_assign(id,
                             WorkerArmorRow{id, part, rarity, def, {}, std::move(slots), std::move(skills)});
    // Only armour gets a gear name; weapons, amulets and decorations stay unnamed in
    // cachedGearNames.
    names_.insert_or_assign(id, "armour " + std::to_string(id));
    return *this;
  }
  TestJob& amulet(std::int64_t id, std::vector<SkillCondition> skills, std::int64_t rarity = 1) {
    // Amulet rows always carry three skill conditions, padded the same way as armour.
    skills.resize(3);
    amulets_.insert_or_assign(id, WorkerAmuletRow{id, rarity, std::move(skills)});
    return *this;
  }
  TestJob& weapon(std::int64_t id, std::int64_t type, std::vector<std::int64_t> slots,
                  std::vector<SkillCondition> skills = {}, std::int64_t rarity = 1, std::int64_t def = 0) {
    // Weapon rows always carry four skill conditions.
    skills.resize(4);
    weapons_.insert_or_assign(id,
                              WorkerWeaponRow{id, type, rarity, def, std::move(slots), std::move(skills)});
    return *this;
  }
  TestJob& decor(std::int64_t id, std::int64_t rarity) {
    // Only id and rarity vary; every other decoration field is fixed, so these decorations give no
    // skill unless a test edits the row.
    decors_.insert_or_assign(id, WorkerDecorRow{id, rarity, 1, 0, 0, 0, 0});
    return *this;
  }
  TestJob& want(std::int64_t id, std::int64_t level) {
    // Appends to the preset, so wanting the same skill twice adds a second condition rather than
    // replacing the first.
    preset.skill.push_back(std::make_shared<SkillCondition>(id, level));
    return *this;
  }
  // Appends without checking the id, so two talismans with one id both reach the job.
  TestJob& ownTalisman(std::int64_t id, std::vector<SkillCondition> skills, std::array<std::int64_t, 3> slots,
                       std::array<std::int64_t, 3> slotType) {
    TalismanData t;
    t.id = id;
    t.skills = std::move(skills);
    t.slots = slots;
    t.slotType = slotType;
    talismans.push_back(t);
    return *this;
  }

  WorkerLoad load() const {
    WorkerCache wc;
    // Armour and weapon slot combinations both come from the same list of slot layouts.
    wc.cachedArmorSlotCombos = makeShared(slotLayoutKeys());
    wc.cachedWeaponSlotCombos = makeShared(slotLayoutKeys());
    wc.cachedSkillSV = makeShared(skillSV_);
    wc.cachedSkillType = makeShared(skillType_);
    wc.cachedSkillLv1GemSize = makeShared(level1_);
    wc.skillTable = makeShared(skills_);
    wc.decorTable = makeShared(decors_);
    wc.armorTable = makeShared(armour_);
    wc.amuletTable = makeShared(amulets_);
    wc.weaponTable = makeShared(weapons_);
    wc.cachedGearNames = makeShared(names_);
    WorkerUserSettings settings(preset.toConditionData(), {1, 1, 1, 1}, userDecors, talismans, {},
                                algorithmVersion);
    // Through the job text, as a worker receives it.
    return WorkerLoad::fromJsonText(WorkerLoad(wc, settings).toJsonText());
  }

  // Runs the analysis on the round-tripped load and keeps only its first preparation.
  BuildPreparation prepare() const { return BuildBranch::analyze(load()).front(); }

 private:
  IdMap<WorkerSkillRow> skills_;
  IdMap<double> skillSV_;
  IdMap<std::int64_t> skillType_;
  IdMap<std::int64_t> level1_;
  IdMap<WorkerDecorRow> decors_;
  IdMap<WorkerArmorRow> armour_;
  IdMap<WorkerAmuletRow> amulets_;
  IdMap<WorkerWeaponRow> weapons_;
  IdMap<std::string> names_;
};

// The candidates of one gear id, in candidate order.
inline std::vector<const GearData*> candidatesOf(const BuildPreparation& prep, std::int64_t gearId) {
  std::vector<const GearData*> out;
  for (const auto& gear : prep.gears) {
    if (gear->gearId == gearId) out.push_back(gear.get());
  }
  return out;
}

// Same filter as candidatesOf but by part, keeping the order of prep.gears.
inline std::vector<const GearData*> candidatesOfPart(const BuildPreparation& prep, std::int64_t part) {
  std::vector<const GearData*> out;
  for (const auto& gear : prep.gears) {
    if (gear->part == part) out.push_back(gear.get());
  }
  return out;
}

// Records every log line at every level while alive.
class LogCapture {
 public:
  // The previous root level is read before it is raised to ALL, so the destructor can put it back
  // afterwards.
  LogCapture() : previous_(Logger::rootLevel()) {
    Logger::setRootLevel(LogLevel::ALL);
    sub_ = Logger::listen([this](const LogRecord& r) { lines.push_back({r.level, r.message}); });
  }
  ~LogCapture() { Logger::setRootLevel(previous_); }
  // rfind with start position 0 can only match at the very beginning, so this is a prefix test:
  // prefix "walk" matches "walk bound" but not "a walk". An empty prefix returns every line at
  // that level.
  std::vector<std::string> at(LogLevel level, const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& [l, m] : lines) {
      if (l == level && m.rfind(prefix, 0) == 0) out.push_back(m);
    }
    return out;
  }
  // Every record in arrival order; only lines logged while this object exists are recorded.
  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  LogLevel previous_;
  LogSubscription sub_;
};
