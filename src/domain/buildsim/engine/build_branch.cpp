/*
 * Turns a worker load (cached game tables and user settings) into a BuildPreparation.
 * GearCollector::run shares the cached maps, copies the conditions, and sets decoration counts,
 * wanted skills and the skill-111 increase, in an order the later steps depend on. It then scores
 * each armour row, talisman row, user talisman and weapon, or builds a template weapon. Gear with
 * wanted skills becomes a candidate directly. Slot-only gear is sorted into buckets by slot layout
 * and then folded into one template per layout. Armour that gives only the bonus is kept apart or
 * appended last. withBonusGear later copies a preparation and appends that kept gear.
 */
#include "domain/buildsim/engine/build_branch.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "base/buildsim/records/search_log.h"
#include "base/buildsim/records/slot_layouts.h"
#include "base/buildsim/records/text_form.h"
#include "domain/buildsim/engine/search_context.h"

namespace {

// The skillType value that isWeaponSkill treats as a weapon skill.
constexpr std::int64_t kWeaponSkillCategory = 3;
// Indices into build.gears and the bucket vectors: talismans at 5, the weapon at 6, armour parts
// at 0 to 4.
constexpr std::int64_t kTalismanPart = 5;
constexpr std::int64_t kWeaponPart = 6;
// skillSlotSV cells: slot sizes 0-4, and 5 for wanted skills without a level-1 decoration.
constexpr std::size_t kCells = 6;
constexpr std::int64_t kNoLevel1Decoration = 5;

// Maps rarity to the tier checked against hunterRankConditions: below 4 gives 0, 4 to 7 gives 1, 8
// and up gives 2. Example: rarity 5 gives 1.
std::int64_t rankTier(std::int64_t rarity) {
  return rarity < 4 ? 0 : rarity < 8 ? 1 : 2;
}

// Copies up to three sizes, leaves missing positions 0 and drops any past the third.
std::array<std::int64_t, 3> firstThree(const std::vector<std::int64_t>& sizes) {
  std::array<std::int64_t, 3> out{};
  for (std::size_t i = 0; i < 3 && i < sizes.size(); ++i) out[i] = sizes[i];
  return out;
}

// What the wanted-skill test gives for one row.
struct SkillScore {
  // Each skill on the row with its level, wanted or not.
  IdMap<std::int64_t> skills;
  double sv = 0.0;         // armour pieces and weapons
  double armourSum = 0.0;  // talismans
  double weaponSum = 0.0;  // talismans
  std::vector<double> cells = std::vector<double>(kCells, 0.0);
  // Set when the row has a skill whose wanted level is 0; the row is then dropped.
  bool rejected = false;
};

// Slot-only gear waiting to be folded into one template per slot layout, for one bucket.
struct Bucket {
  // Not owned: points at the cached layout list the bucket was built from, which must outlive it.
  const std::vector<std::int64_t>* layouts = nullptr;
  // Parallel to the layouts: gear[i] holds the gear whose sorted sizes match layout i.
  std::vector<std::vector<std::shared_ptr<GearData>>> gear;

  explicit Bucket(const std::vector<std::int64_t>& keys) : layouts(&keys), gear(keys.size()) {}
  // Linear search; nullopt when the key is not a layout.
  std::optional<std::size_t> indexOf(std::int64_t key) const {
    auto it = std::find(layouts->begin(), layouts->end(), key);
    if (it == layouts->end()) return std::nullopt;
    return static_cast<std::size_t>(it - layouts->begin());
  }
};

enum class BucketKind { kArmour, kTalisman, kWeapon };

// Whether the candidates hold this gear (one the collector kept for its bonus may be one already).
bool hasCandidate(const std::vector<std::shared_ptr<GearData>>& candidates, const GearData& gear) {
  // Gear counts as the same when part, gearId, userId and custom all match.
  return std::any_of(candidates.begin(), candidates.end(), [&](const auto& other) {
    return other->part == gear.part && other->gearId == gear.gearId && other->userId == gear.userId &&
           other->custom == gear.custom;
  });
}

// Copies by gearDataType so template and weapon fields survive; any other type is copied as a
// plain GearData.
std::shared_ptr<GearData> copyOfGear(const GearData& gear) {
  switch (gear.gearDataType) {
    case GearData::kTemplate:
      return std::make_shared<GearTemplateData>(static_cast<const GearTemplateData&>(gear));
    case GearData::kWeapon:
      return std::make_shared<WeaponData>(static_cast<const WeaponData&>(gear));
    default:
      return std::make_shared<GearData>(gear);
  }
}

// Fills one BuildPreparation. run sets weaponNeed_, k_ and the buckets before the handlers read
// them, then folds the buckets and bonus gear at the end.
class GearCollector {
 public:
  GearCollector(BuildPreparation& prep, const WorkerLoad& load, bool everyCandidate, bool bonusGear)
      : prep_(prep), load_(load), everyCandidate_(everyCandidate), bonusGear_(bonusGear) {}

  void run();

 private:
  // The locked gear of a position: 0 when free.
  std::int64_t lockedAt(std::int64_t part) const {
    // Negative parts are never locked; otherwise at() reads the lock entry for the part.
    return part >= 0 ? prep_.conditions.lockedGearConditions.at(static_cast<std::size_t>(part)) : 0;
  }
  bool tierAllowed(std::int64_t rarity) const {
    return prep_.conditions.hunterRankConditions.contains(rankTier(rarity));
  }
  bool isWeaponSkill(std::int64_t skillId) const {
    auto it = prep_.skillType->find(skillId);
    return it != prep_.skillType->end() && it->second == kWeaponSkillCategory;
  }
  std::int64_t level1Size(std::int64_t skillId) const {
    auto it = prep_.cachedSkillLv1GemSize->find(skillId);
    return it != prep_.cachedSkillLv1GemSize->end() ? it->second : kNoLevel1Decoration;
  }
  std::optional<std::string> gearName(std::int64_t id) const {
    auto it = prep_.cachedGearNames->find(id);
    if (it == prep_.cachedGearNames->end()) return std::nullopt;
    return it->second;
  }
  // Cells are indexed by data (slot sizes, decoration sizes): an index outside the six cells is
  // left out with a log line instead of writing outside the list.
  static void addToCell(std::vector<double>& cells, std::int64_t index, double amount) {
    if (index < 0 || index >= static_cast<std::int64_t>(cells.size())) {
      searchLog().warning("skillSlotSV index out of range: " + std::to_string(index));
      return;
    }
    cells[static_cast<std::size_t>(index)] += amount;
  }

  // Counts a piece's slots as small (1–3) or large (4+) under `kind` (0 armour, 1 weapon) and adds
  // each slot's size to its cell; gives the number of slots.
  static std::int64_t tallySlots(GearData& gear, const std::vector<std::int64_t>& slots, std::size_t kind,
                                 std::vector<double>& cells) {
    // Example: slots {4, 2, 0} give one large and one small slot, n = 2, and add 1 to cells 4, 2
    // and 0. Empty slots are counted in cell 0 but not in n.
    std::int64_t n = 0;
    for (std::int64_t s : slots) {
      if (s > 3) {
        ++gear.slotNumL2[kind];
        ++n;
      } else if (s >= 1) {
        ++gear.slotNumL1[kind];
        ++n;
      }
      addToCell(cells, s, 1.0);
    }
    return n;
  }

  void addGem(std::int64_t id, std::int64_t count);
  SkillScore scoreGear(const std::vector<SkillCondition>& skills, bool talisman) const;
  SkillScore scoreUserTalisman(const TalismanData& talisman) const;
  void handleGear(const WorkerArmorRow& row);
  void handleAmulet(const WorkerAmuletRow& row);
  void handleUserTalisman(const TalismanData& talisman);
  void handleWeapon(const WorkerWeaponRow& row);
  void addTemplateWeapon(std::int64_t weaponType, std::int64_t layoutIndex);
  bool toBucket(Bucket& bucket, const std::shared_ptr<GearData>& gear);
  void handleTemplateGears(const Bucket& bucket, BucketKind kind);
  void fix(const std::shared_ptr<GearData>& gear, std::int64_t part, const std::string& rowText);

  // Keeps an armour piece that gives only skill 111's bonus as a candidate of its own
  // (bonusGear_). A talisman's or a weapon's skill 111 counts towards no bonus.
  void keepForBonus(const std::vector<SkillCondition>& skills, const std::shared_ptr<GearData>& gear) {
    if ((bonusGear_ || everyCandidate_) && BuildBranch::onlyBonus(skills, prep_.skillConditions))
      bonusOnly_.push_back(gear);
  }
  // Appends the gear kept for its bonus that is no candidate yet.
  void addBonusGear();

  BuildPreparation& prep_;
  const WorkerLoad& load_;
  bool everyCandidate_ = false;
  bool bonusGear_ = false;
  std::vector<std::shared_ptr<GearData>> bonusOnly_;
  double weaponNeed_ = 0.0;
  std::int64_t k_ = 0;
  std::vector<Bucket> armourBuckets_;
  std::vector<Bucket> weaponBuckets_;
};

void GearCollector::addGem(std::int64_t id, std::int64_t count) {
  auto row = load_.wc.decorTable->find(id);
  // An owned decoration the job's table does not know cannot be placed anyway.
  if (row == load_.wc.decorTable->end()) return;
  const auto& tiers = prep_.conditions.hunterRankConditions;
  std::int64_t number = 0;
  // Tier 0 decorations always keep their count. Tier 1 decorations keep it when tier 1 or 2 is
  // allowed, tier 2 decorations only when tier 2 is; otherwise the count is 0, but the entry is
  // still written.
  switch (rankTier(row->second.rarity)) {
    case 0:
      number = count;
      break;
    case 1:
      number = tiers.contains(1) || tiers.contains(2) ? count : 0;
      break;
    default:
      number = tiers.contains(2) ? count : 0;
      break;
  }
  // A later call for the same id replaces the earlier count.
  prep_.gems.insert_or_assign(id, GemNumberSelection(id, number));
}

SkillScore GearCollector::scoreGear(const std::vector<SkillCondition>& skills, bool talisman) const {
  SkillScore score;
  // k_ is the skill-111 increase that run sets in step 4, before any gear is scored.
  const double k = static_cast<double>(k_);
  for (const auto& entry : skills) {
    score.skills.insert_or_assign(entry.skillId, entry.level);
    auto wanted = prep_.skillConditions.find(entry.skillId);
    if (wanted == prep_.skillConditions.end()) continue;
    // A wanted level of 0 drops the row at once, returning the partly filled score.
    if (wanted->second.level == 0) {
      score.rejected = true;
      return score;
    }
    // The row's level capped at the wanted level. Example: row level 3 and wanted level 2 give 2.
    const double m = static_cast<double>(std::min(entry.level, wanted->second.level));
    const double sv = prep_.getSkillSV(entry.skillId);
    if (talisman) {
      (isWeaponSkill(entry.skillId) ? score.weaponSum : score.armourSum) += sv * m + k;
      addToCell(score.cells, level1Size(entry.skillId), m + k);
      score.armourSum += k * sv;
    } else {
      // Armour pieces and weapons put both terms into the single sv.
      score.sv += sv * m + k;
      addToCell(score.cells, level1Size(entry.skillId), m + k);
      score.sv += k * sv;
    }
  }
  return score;
}

SkillScore GearCollector::scoreUserTalisman(const TalismanData& talisman) const {
  SkillScore score;
  for (const auto& entry : talisman.skills) {
    // Skill id 0 marks an empty entry and is skipped before it is recorded.
    if (entry.skillId == 0) continue;
    score.skills.insert_or_assign(entry.skillId, entry.level);
    auto wanted = prep_.skillConditions.find(entry.skillId);
    if (wanted == prep_.skillConditions.end()) continue;
    if (wanted->second.level == 0) {
      score.rejected = true;
      return score;
    }
    const double m = static_cast<double>(std::min(entry.level, wanted->second.level));
    (isWeaponSkill(entry.skillId) ? score.weaponSum : score.armourSum) += prep_.getSkillSV(entry.skillId) * m;
    auto l1 = prep_.skillL1DecorMap->find(entry.skillId);
    // The cell is the gem size of the skill's level-1 decoration, or kNoLevel1Decoration when it
    // has none.
    addToCell(score.cells, l1 != prep_.skillL1DecorMap->end() ? l1->second.gemSize : kNoLevel1Decoration, m);
  }
  return score;
}

void GearCollector::fix(const std::shared_ptr<GearData>& gear, std::int64_t part,
                        const std::string& rowText) {
  // A fixed gear takes its part's position in the build; the index runs 0 to 6.
  prep_.build.gears[static_cast<std::size_t>(part)] = gear;
  searchLog().finer("固定配装装备: " + rowText);
}

// Slot-only gear joins its bucket under the key of its sizes sorted from largest to smallest,
// its flags moved alongside, so a talisman with sizes 1-2-0 lands on layout 2-1-0. Gear whose
// sorted sizes are still no layout (a size-4 slot) stays a candidate of its own: nothing usable
// is dropped.
bool GearCollector::toBucket(Bucket& bucket, const std::shared_ptr<GearData>& gear) {
  // Indices are stable-sorted by size, largest first, so equal sizes keep their order and each
  // flag stays with its slot.
  std::array<std::size_t, 3> order{0, 1, 2};
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return gear->slotLevel[a] > gear->slotLevel[b]; });
  std::array<std::int64_t, 3> sizes{};
  std::array<std::int64_t, 3> flags{};
  for (std::size_t i = 0; i < 3; ++i) {
    sizes[i] = gear->slotLevel[order[i]];
    flags[i] = gear->slotType[order[i]];
  }
  const auto key = slotKey(sizes);
  // A gear with no key, or a key that is not a layout, is not bucketed.
  const auto index = key ? bucket.indexOf(*key) : std::nullopt;
  if (!index) {
    // The same line for every such gear: a worker request's repeat scope folds it into a count.
    searchLog().finest("插槽组合不在模板中, 单独作为备选装备");
    prep_.gears.push_back(gear);
    return false;
  }
  // Only bucketed gear has its slots rewritten in sorted order.
  gear->slotLevel = sizes;
  gear->slotType = flags;
  bucket.gear[*index].push_back(gear);
  return true;
}

void GearCollector::handleGear(const WorkerArmorRow& row) {
  // Only the five armour parts have a lock entry and a bucket.
  if (row.part < 0 || row.part > 4) return;
  const std::int64_t locked = lockedAt(row.part);
  // A lock on a different id drops this row; a lock on this id makes it fixed.
  if (locked != 0 && locked != row.id) return;
  const bool fixed = locked != 0;
  if (!tierAllowed(row.rarity)) return;
  SkillScore score = scoreGear(row.skills, false);
  if (score.rejected) return;

  auto gear = std::make_shared<GearData>();
  const std::int64_t n = tallySlots(*gear, row.slots, 0, score.cells);
  gear->gearId = row.id;
  gear->part = row.part;
  gear->skills = std::move(score.skills);
  gear->setSkillLimit.clear();
  gear->slotLevel = firstThree(row.slots);
  gear->slotType = {0, 0, 0};
  // The score plus one per non-empty slot. Example: a score of 0 with two slots gives 2.
  gear->amSkillSV = score.sv + static_cast<double>(n);
  gear->wpSkillSV = 0.0;
  gear->skillSlotSV = std::move(score.cells);
  gear->name = gearName(row.id);
  gear->def = row.initdef;
  gear->resists = row.resists;
  gear->updateSlotSums();

  if (fixed) {
    // A fixed piece was chosen by the user: the exclusion list does not apply.
    fix(gear, row.part, row.toString());
    return;
  }
  if (prep_.conditions.excludedArmorConditions.contains(row.id)) return;
  // The piece is kept for its bonus before the slot check, so a slotless bonus-only piece is still
  // kept.
  if (score.sv == 0) keepForBonus(row.skills, gear);
  // Slot-only armour with no slot adds nothing and is dropped.
  if (score.sv == 0 && gear->slotNumL1[0] + gear->slotNumL2[0] < 1) return;
  if (score.sv == 0) {
    toBucket(armourBuckets_[static_cast<std::size_t>(row.part)], gear);
  } else {
    prep_.gears.push_back(gear);
  }
}

void GearCollector::handleWeapon(const WorkerWeaponRow& row) {
  // In table mode, entry 1 is a locked weapon id (1 or more) and entry 2 the weapon type a free
  // weapon must have.
  const std::int64_t lockedId = prep_.conditions.weaponCondition.at(1);
  const std::int64_t weaponType = prep_.conditions.weaponCondition.at(2);
  bool fixed = false;
  if (lockedId >= 1) {
    if (row.id != lockedId) return;
    fixed = true;
  } else if (row.weaponType != weaponType) {
    return;
  }
  if (!tierAllowed(row.rarity)) return;
  SkillScore score = scoreGear(row.skills, false);
  if (score.rejected) return;

  auto gear = std::make_shared<WeaponData>();
  const std::int64_t n = tallySlots(*gear, row.slots, 1, score.cells);
  gear->gearId = row.id;
  gear->skills = std::move(score.skills);
  gear->slotLevel = firstThree(row.slots);
  gear->slotType = {1, 1, 1};
  gear->amSkillSV = 0.0;
  gear->wpSkillSV = score.sv + static_cast<double>(n);
  gear->customTimes = 0;
  gear->skillSlotSV = std::move(score.cells);
  gear->def = row.initdef;
  gear->name = gearName(row.id);
  gear->updateSlotSums();

  if (fixed) {
    fix(gear, kWeaponPart, row.toString());
    return;
  }
  // Without wanted weapon skills a weapon's slots serve only reserved weapon-type slots.
  bool slotsServe = weaponNeed_ > 0;
  // With everyCandidate, a reserved count in entries 4 to 7 of emptySlotsConditions also makes
  // weapon slots useful.
  for (std::size_t i = 4; everyCandidate_ && i < 8; ++i) {
    slotsServe = slotsServe || prep_.conditions.emptySlotsConditions.at(i) > 0;
  }
  if (prep_.conditions.excludedWeaponConditions.contains(row.id)) return;
  // A weapon with no wanted skill is kept only when its slots serve and it has at least one
  // weapon-type slot.
  if (score.sv == 0 && !(slotsServe && gear->slotNumL1[1] + gear->slotNumL2[1] >= 1)) return;
  if (score.sv == 0) {
    toBucket(weaponBuckets_[kWeaponPart], gear);
  } else {
    prep_.gears.push_back(gear);
  }
}

void GearCollector::addTemplateWeapon(std::int64_t weaponType, std::int64_t layoutIndex) {
  const auto& layouts = *load_.wc.cachedWeaponSlotCombos;
  // The build editor stores -1 for a layout outside the list: no template weapon then.
  if (layoutIndex < 0 || layoutIndex >= static_cast<std::int64_t>(layouts.size())) {
    searchLog().info("模板武器插槽组合无效, 不使用武器: " + std::to_string(layoutIndex));
    return;
  }
  // The layout key turned into its three slot sizes.
  const auto sizes = slotSizes(layouts[static_cast<std::size_t>(layoutIndex)]);
  std::int64_t l1 = 0;
  std::int64_t l2 = 0;
  for (std::int64_t s : sizes) {
    if (s > 3) {
      ++l2;
    } else if (s >= 1) {
      ++l1;
    }
  }
  // A layout with no slots leaves the weapon position as it is.
  if (l1 + l2 == 0) return;
  auto weapon = std::make_shared<GearTemplateData>(kWeaponPart, 0, weaponType);
  weapon->slotNumL1 = {0, l1};
  weapon->slotNumL2 = {0, l2};
  weapon->slotLevel = sizes;
  weapon->slotType = {1, 1, 1};
  weapon->amSkillSV = 0.0;
  // One per slot position, empty ones included.
  weapon->wpSkillSV = 3.0;
  weapon->skillSlotSV.assign(kCells, 0.0);
  // Each of the three positions adds 1 to the cell of its size; empty positions add to cell 0.
  for (std::int64_t s : sizes) addToCell(weapon->skillSlotSV, s, 1.0);
  weapon->name = "模板装备";
  weapon->updateSlotSums();
  prep_.build.gears[kWeaponPart] = weapon;
}

void GearCollector::handleAmulet(const WorkerAmuletRow& row) {
  const std::int64_t locked = lockedAt(kTalismanPart);
  // Same lock rule as armour, with the talisman position's entry.
  if (locked != 0 && locked != row.id) return;
  const bool fixed = locked != 0;
  if (!tierAllowed(row.rarity)) return;
  SkillScore score = scoreGear(row.skills, true);
  if (score.rejected) return;

  auto gear = std::make_shared<GearData>();
  gear->gearId = row.id;
  gear->part = kTalismanPart;
  gear->skills = std::move(score.skills);
  gear->setSkillLimit.clear();
  // Talismans keep their armour and weapon sums apart, unlike armour pieces, which use a single
  // sv.
  gear->amSkillSV = score.armourSum;
  gear->wpSkillSV = score.weaponSum;
  gear->skillSlotSV = std::move(score.cells);
  gear->name = gearName(row.id);

  if (fixed) {
    fix(gear, kTalismanPart, row.toString());
    return;
  }
  if (prep_.conditions.excludedCharmConditions.contains(row.id)) return;
  // A talisman of weapon skills only is no candidate of the gear search.
  const bool wanted = score.armourSum != 0 || (everyCandidate_ && score.weaponSum != 0);
  if (wanted) prep_.gears.push_back(gear);
}

void GearCollector::handleUserTalisman(const TalismanData& talisman) {
  const std::int64_t locked = lockedAt(kTalismanPart);
  // User talismans are locked and excluded by their negated id. Example: talisman 7 matches a lock
  // of -7.
  if (locked != 0 && locked != -talisman.id) return;
  const bool fixed = locked != 0;
  // The exclusion is checked before scoring; a fixed talisman ignores it.
  if (!fixed && prep_.conditions.excludedCharmConditions.contains(-talisman.id)) return;
  SkillScore score = scoreUserTalisman(talisman);
  if (score.rejected) return;

  std::array<std::int64_t, 2> l1{};
  std::array<std::int64_t, 2> l2{};
  std::array<std::int64_t, 3> flags{};
  std::int64_t weaponSlots = 0;
  std::int64_t armourSlots = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int64_t s = talisman.slots[i];
    const bool weaponType = talisman.slotType[i] != 0;
    // Flags are recorded for empty positions too. Sizes over 3 count as large, and only
    // armour-type slots add to the cells.
    flags[i] = weaponType ? 1 : 0;
    if (s < 1) continue;
    (s > 3 ? l2 : l1)[weaponType ? 1 : 0] += 1;
    (weaponType ? weaponSlots : armourSlots) += 1;
    if (!weaponType) addToCell(score.cells, s, 1.0);
  }

  const std::string name = talisman.name(*prep_.cachedGearNames);
  // Builds one candidate from the shared counts. armourOnly zeroes the weapon-type slot counts,
  // giving a variant that offers only armour-type slots.
  auto record = [&](bool armourOnly, double am, double wp) {
    auto gear = std::make_shared<GearData>();
    gear->gearId = talisman.id;
    gear->userId = talisman.id;
    gear->custom = true;
    gear->part = kTalismanPart;
    gear->skills = score.skills;
    gear->setSkillLimit.clear();
    gear->slotNumL1 = l1;
    gear->slotNumL2 = l2;
    if (armourOnly) {
      gear->slotNumL1[1] = 0;
      gear->slotNumL2[1] = 0;
    }
    gear->slotLevel = talisman.slots;
    gear->slotType = flags;
    gear->amSkillSV = am;
    gear->wpSkillSV = wp;
    gear->skillSlotSV = score.cells;
    gear->name = name;
    gear->updateSlotSums();
    return gear;
  };
  const double a = static_cast<double>(weaponSlots);
  const double b = static_cast<double>(armourSlots);

  if (fixed) {
    // A fixed talisman is placed once, with both kinds of slot and both sums.
    fix(record(false, score.armourSum + b, score.weaponSum + a), kTalismanPart, talisman.toString());
    return;
  }
  // Without wanted skills, up to two slot-only variants go to buckets: an armour-only one when
  // armour-type slots exist, and a full one when weapon-type slots exist.
  if (score.armourSum == 0 && score.weaponSum == 0) {
    if (l1[0] + l2[0] >= 1) {
      auto gear = record(true, b, 0.0);
      if (toBucket(armourBuckets_[kTalismanPart], gear) && Logger::isLoggable(LogLevel::FINEST)) {
        searchLog().finest("添加装备至防具模板: " + text_form::list(gear->slotLevel));
      }
    }
    if (l1[1] + l2[1] >= 1) {
      auto gear = record(false, b, a);
      if (toBucket(weaponBuckets_[kTalismanPart], gear) && Logger::isLoggable(LogLevel::FINEST)) {
        searchLog().finest("添加装备至武器模板: " + text_form::list(gear->slotLevel));
      }
    }
    return;
  }
  // With wanted skills, up to two candidates are added. Example: armourSum 3 with no weapon-type
  // slot and weaponSum 0 gives only the armour-only one.
  if (score.weaponSum + a > 0) {
    auto gear = record(false, score.armourSum + b, score.weaponSum + a);
    prep_.gears.push_back(gear);
    if (Logger::isLoggable(LogLevel::FINEST))
      searchLog().finest("添加备选装备(武器护石): " + text_form::list(gear->slotLevel));
  }
  if (score.armourSum + b > 0) {
    auto gear = record(true, score.armourSum + b, 0.0);
    prep_.gears.push_back(gear);
    if (Logger::isLoggable(LogLevel::FINEST))
      searchLog().finest("添加备选装备(防具护石): " + text_form::list(gear->slotLevel));
  }
}

void GearCollector::handleTemplateGears(const Bucket& bucket, BucketKind kind) {
  for (std::size_t index = 0; index < bucket.layouts->size(); ++index) {
    const std::int64_t key = (*bucket.layouts)[index];
    const auto& list = bucket.gear[index];
    // Key 0 entries and empty layouts yield nothing.
    if (key == 0 || list.empty()) continue;
    // A gear alone in its layout stays itself unless a candidate already has its gearId; only
    // gearId is compared here, not part.
    if (list.size() == 1) {
      const std::int64_t id = list.front()->gearId;
      const bool known = std::any_of(prep_.gears.begin(), prep_.gears.end(),
                                     [&](const auto& gear) { return gear->gearId == id; });
      if (!known) prep_.gears.push_back(list.front());
      continue;
    }

    // A template takes the highest defence of its gear; talisman templates keep 0.
    std::int64_t maxDef = 0;
    std::int64_t weaponType = -1;
    if (kind != BucketKind::kTalisman) {
      maxDef = list.front()->def;
      for (const auto& gear : list) maxDef = std::max(maxDef, gear->def);
    }
    if (kind == BucketKind::kWeapon) {
      // The weapon type is read for the list's last gear and stays -1 when the table lacks it.
      auto row = load_.wc.weaponTable->find(list.back()->gearId);
      if (row != load_.wc.weaponTable->end()) weaponType = row->second.weaponType;
    }
    auto templ = std::make_shared<GearTemplateData>(list.front()->part, maxDef, weaponType);
    // Armour templates have all armour-type flags and weapon templates all weapon-type ones;
    // talisman templates copy the first gear's flags.
    templ->slotType = kind == BucketKind::kArmour     ? std::array<std::int64_t, 3>{0, 0, 0}
                      : kind == BucketKind::kTalisman ? list.front()->slotType
                                                      : std::array<std::int64_t, 3>{1, 1, 1};
    templ->slotLevel = slotSizes(key);
    templ->skillSlotSV.assign(kCells, 0.0);
    std::int64_t plain = 0;
    std::int64_t weaponFlagged = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      const std::int64_t s = templ->slotLevel[i];
      addToCell(templ->skillSlotSV, s, 1.0);
      if (kind == BucketKind::kTalisman) {
        // Talisman templates count the sizes themselves, as the search expects of them.
        const std::size_t side = templ->slotType[i] != 0 ? 1 : 0;
        (s < 4 ? templ->slotNumL1 : templ->slotNumL2)[side] += s;
      } else if (s >= 1) {
        (s > 3 ? templ->slotNumL2 : templ->slotNumL1)[kind == BucketKind::kWeapon ? 1 : 0] += 1;
      }
      // Non-empty slots split by flag; talisman templates use this split for their two sums.
      if (s >= 1) (templ->slotType[i] != 0 ? weaponFlagged : plain) += 1;
    }
    switch (kind) {
      case BucketKind::kArmour:
        templ->amSkillSV = static_cast<double>(plain + weaponFlagged);
        break;
      case BucketKind::kWeapon:
        templ->wpSkillSV = static_cast<double>(plain + weaponFlagged);
        break;
      case BucketKind::kTalisman:
        templ->amSkillSV = static_cast<double>(plain);
        templ->wpSkillSV = static_cast<double>(weaponFlagged);
        break;
    }
    templ->updateSlotSums();
    prep_.gears.push_back(templ);
  }
}

void GearCollector::addBonusGear() {
  // Without bonusGear the kept pieces go only into bonusGearApart, for withBonusGear to add later.
  if (!bonusGear_) {
    prep_.bonusGearApart = bonusOnly_;
    return;
  }
  for (const auto& gear : bonusOnly_) {
    // A piece already among the candidates, for example one added alone from its bucket, is not
    // added twice.
    if (hasCandidate(prep_.gears, *gear)) continue;
    prep_.gears.push_back(gear);
    // bonusGear holds raw pointers into gear that prep_.gears owns.
    prep_.bonusGear.push_back(gear.get());
  }
}

void GearCollector::run() {
  const WorkerCache& wc = load_.wc;
  const WorkerUserSettings& settings = load_.settings;

  // 1. Take the job over; its maps are shared, not copied.
  prep_.decorComboMap = wc.cachedDecorCombos;
  prep_.decorTemplateSecondSkills = wc.cachedDecorTemplates;
  prep_.cachedSkillLv1GemSize = wc.cachedSkillLv1GemSize;
  prep_.cachedGearNames = wc.cachedGearNames;
  prep_.cachedUniqueDecors = wc.cachedUniqueDecors;
  prep_.cachedFlexibleDecors = wc.cachedFlexibleDecors;
  prep_.cachedNormalDecors = wc.cachedNormalDecors;
  prep_.skillSV = wc.cachedSkillSV;
  prep_.skillType = wc.cachedSkillType;
  prep_.skillL1DecorMap = wc.cachedL1DecorsMapBySkillId;
  prep_.skillL2DecorMap = wc.cachedL2DecorsMapBySkillId;
  prep_.conditions = settings.conditions;
  prep_.dataset = settings.dataset;
  prep_.algorithmVersion = settings.algorithmVersion;
  prep_.maxResultNum = prep_.conditions.maxResultConditions;
  prep_.gears.clear();
  prep_.bonusGear.clear();
  prep_.bonusGearApart.clear();
  prep_.build = GearBuild();
  prep_.emptySlotsWorthSp = {0.0, 0.0};
  const auto& freeSlots = prep_.conditions.emptySlotsConditions;
  // Entries 0 to 2 add to emptySlotsWorthSp[1] and entries 4 to 6 to emptySlotsWorthSp[0].
  // Example: {1, 0, 0, x, 2, 0, 0} gives [1] = 1 and [0] = 2.
  for (std::size_t i = 0; i < 3; ++i) {
    prep_.emptySlotsWorthSp[1] += static_cast<double>(freeSlots.at(i));
    prep_.emptySlotsWorthSp[0] += static_cast<double>(freeSlots.at(i + 4));
  }

  // 2. Decoration counts.
  const auto& gemRules = prep_.conditions.gemConditions;
  prep_.gems.clear();
  // When rule 0 is 1, the map stays empty with default 0. Otherwise rule 1 gives every table
  // decoration 999, and failing that the user's own counts are used with a default set by rule 2.
  // addGem still zeroes counts of disallowed tiers.
  if (gemRules.at(0) == 1) {
    prep_.defaultGemNum = 0;
  } else if (gemRules.at(1) != 0) {
    prep_.defaultGemNum = 999;
    for (const auto& [id, row] : *wc.decorTable) addGem(id, 999);
  } else {
    prep_.defaultGemNum = gemRules.at(2) == 0 ? 999 : 0;
    for (const auto& [id, count] : settings.userDecors) addGem(id, count);
  }

  // 3. Wanted skills: the highest level per skill; the weapon-skill need counts every entry.
  prep_.skillConditions.clear();
  for (const auto& condition : prep_.conditions.skillConditions) {
    if (!condition) continue;
    if (isWeaponSkill(condition->skillId)) {
      auto sv = prep_.skillSV->find(condition->skillId);
      weaponNeed_ += sv != prep_.skillSV->end() ? sv->second : 0.0;
    }
    // When a skill appears twice, the entry with the higher level wins; an equal level keeps the
    // first.
    auto it = prep_.skillConditions.find(condition->skillId);
    if (it == prep_.skillConditions.end()) {
      prep_.skillConditions.insert_or_assign(condition->skillId, *condition);
    } else if (condition->level > it->second.level) {
      it.value() = *condition;
    }
  }

  // 4. Skill 111 above level 3 raises every wanted skill carried by gear.
  auto bonus = prep_.skillConditions.find(111);
  // Example: a wanted level of 5 gives an increase of 2; levels of 3 or less give 0.
  prep_.skillIncreaseLevel =
      bonus != prep_.skillConditions.end() && bonus->second.level > 3 ? bonus->second.level - 3 : 0;
  k_ = prep_.skillIncreaseLevel;

  // 5. Empty buckets: armour parts 0-5 (5 talismans), weapon buckets 0-6 (5 talismans, 6 weapons).
  armourBuckets_.assign(6, Bucket(*wc.cachedArmorSlotCombos));
  weaponBuckets_.assign(7, Bucket(*wc.cachedWeaponSlotCombos));

  // 6-9. Gear from every source.
  for (const auto& [id, row] : *wc.armorTable) handleGear(row);
  for (const auto& [id, row] : *wc.amuletTable) handleAmulet(row);
  for (const auto& talisman : settings.userTalismans) handleUserTalisman(talisman);
  const auto& weapon = prep_.conditions.weaponCondition;
  // Mode 0 scans the weapon table. Mode 1 builds a template weapon, with entry 1 read as the
  // weapon type and entry 2 as the layout index. Any other mode adds no weapon.
  if (weapon.at(0) == 0) {
    for (const auto& [id, row] : *wc.weaponTable) handleWeapon(row);
  } else if (weapon.at(0) == 1) {
    addTemplateWeapon(weapon.at(1), weapon.at(2));
  }

  // 10. Fold slot-only gear into templates.
  for (std::size_t part = 0; part < 5; ++part) handleTemplateGears(armourBuckets_[part], BucketKind::kArmour);
  handleTemplateGears(armourBuckets_[kTalismanPart], BucketKind::kTalisman);
  handleTemplateGears(weaponBuckets_[kTalismanPart], BucketKind::kTalisman);
  handleTemplateGears(weaponBuckets_[kWeaponPart], BucketKind::kWeapon);
  addBonusGear();

  // 11. Order and rate.
  prep_.prepareGearCache();
}

}  // namespace

std::vector<BuildPreparation> BuildBranch::analyze(const WorkerLoad& load, bool everyCandidate,
                                                   bool bonusGear) {
  // Always exactly one preparation.
  std::vector<BuildPreparation> out(1);
  prepareGears(out.front(), load, everyCandidate, bonusGear);
  searchLog().fine("分支计算:" + std::to_string(out.size()));
  return out;
}

void BuildBranch::prepareGears(BuildPreparation& preparation, const WorkerLoad& load, bool everyCandidate,
                               bool bonusGear) {
  GearCollector(preparation, load, everyCandidate, bonusGear).run();
}

BuildPreparation BuildBranch::withBonusGear(const BuildPreparation& preparation) {
  BuildPreparation out = preparation;
  // The preparation's gear may be in builds already: the ratings made below are the copies' own.
  for (auto& gear : out.gears) gear = copyOfGear(*gear);
  out.bonusGear.clear();
  out.bonusGearApart.clear();
  // As analyze appends it, after every other candidate; the order of candidates is stable.
  for (const auto& gear : preparation.bonusGearApart) {
    if (hasCandidate(out.gears, *gear)) continue;
    auto copy = copyOfGear(*gear);
    out.bonusGear.push_back(copy.get());
    out.gears.push_back(std::move(copy));
  }
  out.prepareGearCache();
  return out;
}

// True only when some wanted skill still has a level, the piece has no wanted skill, and it has
// kBonusSkill. Example: kBonusSkill and an unwanted skill give true, while any wanted skill on the
// piece, kBonusSkill itself included, gives false.
bool BuildBranch::onlyBonus(const std::vector<SkillCondition>& skills, const IdMap<SkillCondition>& wanted) {
  // The bonus lowers only what some wanted skill still needs.
  const bool anyNeed =
      std::any_of(wanted.begin(), wanted.end(), [](const auto& w) { return w.second.level > 0; });
  if (!anyNeed) return false;
  bool bonus = false;
  for (const auto& entry : skills) {
    if (entry.skillId == 0 || entry.level <= 0) continue;
    if (wanted.count(entry.skillId) != 0) return false;
    bonus = bonus || entry.skillId == SearchContext::kBonusSkill;
  }
  return bonus;
}
