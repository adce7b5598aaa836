/*
 * Builds SearchContext's flat tables from a preparation and answers need queries from them. The
 * constructor gives each wanted skill an index, records its value on the weapon or the other side,
 * and lists its decorations with their allowed counts. It also turns each candidate and each gear
 * already in the build into a GearInfo and counts the fixed gears into the running totals. needs
 * works from a given set of infos, while needsWith, bonusCanLower, writeNeedState and refreshNeeds
 * read the totals that add and remove keep.
 */
#include "domain/buildsim/engine/search_context.h"

#include <algorithm>
#include <functional>

#include "base/buildsim/records/search_log.h"

namespace {

constexpr std::int64_t kWeaponSkillType = 3;

}  // namespace

SearchContext::SearchContext(const BuildPreparation& preparation)
    : preparation_(preparation), reserved_(reservedSlotsOf(preparation)) {
  // anyReserved_ turns true at the first nonzero entry, and reservationsOnlyTake_ turns false at
  // the first negative one.
  for (const std::int64_t count : reserved_) {
    anyReserved_ = anyReserved_ || count != 0;
    reservationsOnlyTake_ = reservationsOnlyTake_ && count >= 0;
  }
  // These four cached tables are dereferenced without a check, so the preparation must have them
  // set before the context is built.
  const auto& names = *preparation.cachedGearNames;
  const auto& types = *preparation.skillType;
  const auto& unique = *preparation.cachedUniqueDecors;
  const auto& normal = *preparation.cachedNormalDecors;
  wanted_.reserve(preparation.skillConditions.size());
  // Wanted indices follow the iteration order of skillConditions, and every per-skill table below
  // is appended in that same order, so index i means the same skill in each of them.
  for (const auto& [id, condition] : preparation.skillConditions) {
    WantedSkill w;
    w.skill.id = id;
    if (auto name = names.find(id); name != names.end()) {
      w.skill.name = name->second;
    } else {
      // Only the solver's own texts use the name; the decimal id serves.
      searchLog().warning("wanted skill without a name: " + std::to_string(id));
      // A deque does not move the strings it already holds when another is appended.
      w.skill.name = fallbackNames_.emplace_back(std::to_string(id));
    }
    w.level = condition.level;
    w.sv = preparation.getSkillSV(id);
    const auto type = types.find(id);
    w.weaponSkill = type != types.end() && type->second == kWeaponSkillType;
    // A unique decoration replaces the normal list: a skill that has one gets that single entry
    // only.
    if (auto u = unique.find(id); u != unique.end()) {
      w.unique = &u->second;
      w.decors.emplace_back(&u->second, allowance(u->second));
    } else if (auto n = normal.find(id); n != normal.end()) {
      for (const auto& decor : n->second) w.decors.emplace_back(&decor, allowance(decor));
    }
    wantedIndex_.insert_or_assign(id, static_cast<int>(wanted_.size()));
    if (id == kBonusSkill) bonusWanted_ = static_cast<int>(wanted_.size());
    // For example, wanted levels 2 and 5 give a cap of 8; with no wanted skill the cap stays 3.
    bonusCap_ = std::max(bonusCap_, 3 + w.level);
    svWeapon_.push_back(w.weaponSkill ? w.sv : 0.0);
    svOther_.push_back(w.weaponSkill ? 0.0 : w.sv);
    wantedLevels_.push_back(w.level);
    needRows_.push_back({w.level, svWeapon_.back(), svOther_.back(), id != kBonusSkill});
    wanted_.push_back(std::move(w));
  }

  // Candidates get their infos in list order, so candidate(i) matches preparation.gears[i].
  candidates_.reserve(preparation.gears.size());
  for (const auto& gear : preparation.gears) candidates_.push_back(infoOf(*gear));
  have_.assign(wanted_.size(), 0);
  armourNamers_.assign(wanted_.size(), 0);
  for (std::size_t part = 0; part < kPositions; ++part) {
    // Gears already in the build are counted once here; fixed_ holds their infos and placed_
    // points into it.
    if (const auto& gear = preparation.build.gears[part]) {
      fixed_[part] = infoOf(*gear);
      placed_[part] = &fixed_[part];
      filled_ |= 1u << part;
      count(fixed_[part], 1);
    }
  }

  // One row per mask of the seven parts (128 masks), each with one entry per candidate plus an end
  // entry; for example, 10 candidates take 128 × 11 ints. Only the starting mask's row is made
  // now.
  nextOpen_.assign((std::size_t{1} << kPositions) * (preparation.gears.size() + 1), 0);
  nextOpenReady_.assign(std::size_t{1} << kPositions, 0);
  makeNextOpenRow();
}

void SearchContext::makeNextOpenRow() {
  // Rows are made as masks of filled parts first occur: a short search meets few of them.
  if (nextOpenReady_[filled_]) return;
  nextOpenReady_[filled_] = 1;
  const auto& gears = preparation_.gears;
  const std::size_t count = gears.size();
  // The row of mask filled_ starts at filled_ × (count + 1), the same offset nextOpen reads.
  std::int32_t* row = nextOpen_.data() + filled_ * (count + 1);
  // The end entry makes a lookup at the list's length return that length, which ends a walk.
  row[count] = static_cast<std::int32_t>(count);
  // Walking backwards lets each closed entry copy the answer of the one after it; for example,
  // with candidates 1 and 2 in filled parts out of four, the row reads 0, 3, 3, 3, 4.
  for (std::size_t i = count; i-- > 0;) {
    // A candidate whose part is none of the seven positions is never placed.
    const std::int64_t part = gears[i]->part;
    const bool open = part >= 0 && part < static_cast<std::int64_t>(kPositions) && !(filled_ >> part & 1u);
    row[i] = open ? static_cast<std::int32_t>(i) : row[i + 1];
  }
}

// Gives -1 for a skill that no condition wants; infoOf drops such skills.
int SearchContext::wantedIndexOf(std::int64_t skillId) const {
  const auto it = wantedIndex_.find(skillId);
  return it == wantedIndex_.end() ? -1 : it->second;
}

SearchContext::GearInfo SearchContext::infoOf(const GearData& gear) const {
  GearInfo info;
  info.levels.assign(wanted_.size(), 0);
  info.armour = gear.part >= 0 && gear.part < 5;
  // A gear that lists the same wanted skill twice adds both levels but names it once.
  for (const auto& [skillId, level] : gear.skills) {
    // This is checked before the wanted test, so an armour piece counts as a bonus piece even when
    // the bonus skill itself is not wanted.
    if (skillId == kBonusSkill && info.armour) info.bonusPieces = 1;
    const int index = wantedIndexOf(skillId);
    if (index < 0) continue;
    info.levels[static_cast<std::size_t>(index)] += level;
    if (std::find(info.named.begin(), info.named.end(), index) == info.named.end())
      info.named.push_back(index);
  }
  for (const int index : info.named)
    info.namedLevels.emplace_back(index, info.levels[static_cast<std::size_t>(index)]);
  for (std::size_t j = 0; j < 3; ++j) {
    std::int64_t s = gear.slotLevel[j];
    // As GearBuild::getSlotLevelSum: sizes beyond 4 never occur and are left out.
    if (s < 0 || s > 4) continue;
    // The cell is the slot size; a nonzero slot on the weapon, or of slot type 1 on part 5, moves
    // up by 4, so a size-2 weapon slot lands in cell 6.
    if (s != 0 && (gear.part == 6 || (gear.part == 5 && gear.slotType[j] == 1))) s += 4;
    ++info.cells[static_cast<std::size_t>(s)];
    info.slotCells[info.slotCellCount++] = static_cast<std::uint8_t>(s);
  }
  // The counts are [weapon-type, armour-type]: armour adds all its slots to the armour side and
  // the weapon adds them to the weapon side, while part 5 splits its two columns, column 0 to
  // armour and column 1 to weapon.
  if (gear.part >= 0 && gear.part < 5) {
    info.slotCounts[1] = gear.slotNumL1Sum + gear.slotNumL2Sum;
  } else if (gear.part == 5) {
    info.slotCounts[1] = gear.slotNumL1[0] + gear.slotNumL2[0];
    info.slotCounts[0] = gear.slotNumL1[1] + gear.slotNumL2[1];
  } else if (gear.part == 6) {
    info.slotCounts[0] = gear.slotNumL1Sum + gear.slotNumL2Sum;
  }
  return info;
}

// Works from the given infos only, not from the running totals. It reuses armourScratch_ as
// scratch space, so two calls on one context must not overlap.
void SearchContext::needs(const std::array<const GearInfo*, kPositions>& gears,
                          std::vector<std::int64_t>& out) const {
  const std::size_t count = wanted_.size();
  out.assign(count, 0);
  auto& armourCarried = armourScratch_;
  armourCarried.assign(count, 0);
  std::int64_t bonusPieces = 0;
  for (const GearInfo* info : gears) {
    if (!info) continue;
    for (std::size_t i = 0; i < count; ++i) out[i] += info->levels[i];
    bonusPieces += info->bonusPieces;
    if (info->armour) {
      for (int index : info->named) armourCarried[static_cast<std::size_t>(index)] = 1;
    }
  }
  // Four or more armour pieces with the bonus skill lower the need of every skill an armour piece
  // carries, the bonus skill itself excepted.
  const std::int64_t bonus = bonusPieces >= 4 ? bonusPieces - 3 : 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t need = wanted_[i].level - out[i];
    if (armourCarried[i] && static_cast<int>(i) != bonusWanted_) need -= bonus;
    out[i] = std::max<std::int64_t>(need, 0);
  }
}

void SearchContext::needsWith(const std::vector<std::int64_t>& extra, std::int64_t extraBonus,
                              std::vector<std::int64_t>& out) const {
  needsWithBonusOn(extra, extraBonus, nullptr, out);
}

void SearchContext::needsWith(const std::vector<std::int64_t>& extra, std::int64_t extraBonus,
                              const std::vector<char>& mayCarry, std::vector<std::int64_t>& out) const {
  needsWithBonusOn(extra, extraBonus, &mayCarry, out);
}

// extra, and mayCarry when given, need one entry per wanted skill. For example, 2 placed bonus
// pieces and extraBonus 3 make 5 pieces, and so a bonus of 2.
void SearchContext::needsWithBonusOn(const std::vector<std::int64_t>& extra, std::int64_t extraBonus,
                                     const std::vector<char>* mayCarry, std::vector<std::int64_t>& out) const {
  const std::size_t count = wanted_.size();
  out.resize(count);
  const std::int64_t pieces = bonusPieces_ + extraBonus;
  const std::int64_t bonus = pieces >= 4 ? pieces - 3 : 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t need = wanted_[i].level - have_[i] - extra[i];
    const bool lowers = !mayCarry || armourNamers_[i] > 0 || (*mayCarry)[i];
    if (lowers && static_cast<int>(i) != bonusWanted_) need -= bonus;
    out[i] = std::max<std::int64_t>(need, 0);
  }
}

bool SearchContext::bonusCanLower(const std::vector<char>& mayCarry) const {
  const std::size_t count = wanted_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Only have_ is compared with the wanted level, so a skill met before any bonus is passed
    // over, as is the bonus skill itself.
    if (static_cast<int>(i) == bonusWanted_ || have_[i] >= wanted_[i].level) continue;
    if (armourNamers_[i] > 0 || mayCarry[i]) return true;
  }
  return false;
}

void SearchContext::writeNeedState(MemoKey& key) const {
  // Gears only add levels, so a skill given its wanted level stays met whatever comes.
  const std::size_t count = wanted_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const bool met = have_[i] >= wanted_[i].level;
    // For example, with wanted level 3, totals of 3 and of 5 both write 3, so states that differ
    // only above the wanted level share a key.
    key.add(met ? wanted_[i].level : have_[i]);
    key.add(!met && armourNamers_[i] > 0 ? 1 : 0);
  }
  key.add(std::min(bonusPieces_, bonusCap_));
}

// Reworks needs_ and both term vectors for every wanted skill from the totals, then clears
// needsDirty_; needs() calls it whenever add or remove has marked them stale.
void SearchContext::refreshNeeds() const {
  // As needs(gears, out), from the totals.
  const std::size_t count = wanted_.size();
  needs_.resize(count);
  weaponTerms_.resize(count);
  otherTerms_.resize(count);
  const std::int64_t bonus = bonusPieces_ >= 4 ? bonusPieces_ - 3 : 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t need = wantedLevels_[i] - have_[i];
    if (bonus > 0 && armourNamers_[i] > 0 && static_cast<int>(i) != bonusWanted_) need -= bonus;
    setNeed(i, std::max<std::int64_t>(need, 0));
  }
  needsDirty_ = false;
}

// The weapon side is the sum of each weapon skill's value times its missing level, plus the
// preparation's worth of empty weapon-side slots, and the other side is made the same way; for
// example, value 1.5 at missing level 2 adds 3.0.
std::array<double, 2> SearchContext::requiredSv(const std::vector<std::int64_t>& need) const {
  // Each skill adds to its own side and 0 to the other (x + 0.0 is x), which spares the loop a
  // branch per skill.
  double weapon = 0.0;
  double other = 0.0;
  for (std::size_t i = 0; i < svWeapon_.size(); ++i) {
    const auto level = static_cast<double>(need[i]);
    weapon += svWeapon_[i] * level;
    other += svOther_[i] * level;
  }
  return {weapon + preparation_.emptySlotsWorthSp[0], other + preparation_.emptySlotsWorthSp[1]};
}

// A decoration absent from the preparation's gem table gets defaultGemNum.
std::int64_t SearchContext::allowance(const GemPrepareData& decor) const {
  const auto it = preparation_.gems.find(decor.gemId);
  return it == preparation_.gems.end() ? preparation_.defaultGemNum : it->second.number;
}

// Copies the first eight entries of the empty-slot conditions in order; at() throws
// std::out_of_range when that list holds fewer.
SearchContext::ReservedSlots SearchContext::reservedSlotsOf(const BuildPreparation& preparation) {
  ReservedSlots reserved{};
  const auto& empty = preparation.conditions.emptySlotsConditions;
  for (std::size_t i = 0; i < reserved.size(); ++i) reserved[i] = empty.at(i);
  return reserved;
}
