// The flat tables one gear search runs on, made once when a preparation's search begins: the
// wanted skills by small index, each candidate's levels of them, and the decorations each wanted
// skill can take with their allowed counts. The search's hot paths (missing levels, required
// values, decoration-solver input) read only these; the preparation's maps keyed by ids are read
// here once.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "domain/buildsim/engine/build_preparation.h"
#include "domain/buildsim/engine/memo_table.h"
#include "domain/buildsim/engine/solver.h"

class SearchContext {
 public:
  static constexpr std::size_t kPositions = 7;
  // The skill of the series bonus: four or more armour pieces that carry it raise every other
  // skill the armour pieces carry by the number of those pieces less 3. Only armour pieces count,
  // one each whatever their level of it (as the found-build summary counts them); the talisman's
  // and the weapon's levels of it count only towards the skill itself.
  static constexpr std::int64_t kBonusSkill = 111;

  struct WantedSkill {
    Skill skill;
    std::int64_t level = 0;
    double sv = 0.0;
    // Skill type 3: its decorations go into weapon-type slots.
    bool weaponSkill = false;
    // The decorations the skill can take, with the count the job allows of each: its unique
    // decoration, or every decoration of its list.
    std::vector<std::pair<const GemPrepareData*, std::int64_t>> decors;
    // Its unique decoration, or null.
    const GemPrepareData* unique = nullptr;
  };

  // What one gear gives towards the wanted skills.
  struct GearInfo {
    // Level of each wanted skill, by wanted index (0 when absent).
    std::vector<std::int64_t> levels;
    // Wanted skills the gear names at all (an entry at level 0 included).
    std::vector<int> named;
    // The same skills with the gear's level of each, for the running totals.
    std::vector<std::pair<int, std::int64_t>> namedLevels;
    // 1 for an armour piece that carries the bonus skill, else 0.
    std::int64_t bonusPieces = 0;
    // An armour piece: the skills it carries take the bonus.
    bool armour = false;
    // Its slots as GearBuild::getSlotLevelSum counts them, and [weapon-type, armour-type] slot
    // counts as GearBuild::getSlotsSV adds them, for its part.
    std::array<std::int64_t, 9> cells{};
    std::array<std::int64_t, 2> slotCounts{};
    // The cell of each of its slot positions that counts in cells, for the running totals.
    std::array<std::uint8_t, 3> slotCells{};
    std::uint8_t slotCellCount = 0;
  };

  explicit SearchContext(const BuildPreparation& preparation);

  const std::vector<WantedSkill>& wanted() const { return wanted_; }
  // The count of bonus pieces beyond which the bonus lowers no need further (3 + the highest
  // wanted level).
  std::int64_t bonusCap() const { return bonusCap_; }
  // The wanted index of a skill, or -1.
  int wantedIndexOf(std::int64_t skillId) const;
  const GearInfo& candidate(std::size_t index) const { return candidates_[index]; }
  std::size_t candidateCount() const { return candidates_.size(); }
  GearInfo infoOf(const GearData& gear) const;

  // The gears now in the working build, mirrored as infos; every change of the build's gears
  // goes through the search, which keeps this in step.
  void setGear(std::size_t part, const GearInfo* info);
  // Adds (sign 1) or takes away (sign -1) what a placed gear gives to the running totals.
  void count(const GearInfo& info, std::int64_t sign) {
    if (sign > 0) {
      add(info);
    } else {
      remove(info);
    }
  }
  void add(const GearInfo& info);
  void remove(const GearInfo& info);
  const std::array<const GearInfo*, kPositions>& placed() const { return placed_; }
  // Bit p set when position p holds a gear.
  unsigned filledMask() const { return filled_; }
  // The first candidate index from `index` on whose part is empty in the working build; the
  // list's length when there is none. A walk passes over candidates of filled parts.
  std::int64_t nextOpen(std::int64_t index) const {
    return nextOpen_[static_cast<std::size_t>(filled_) * (candidates_.size() + 1) +
                     static_cast<std::size_t>(index)];
  }

  // The missing level of each wanted skill, never below 0, by wanted index.
  void needs(const std::array<const GearInfo*, kPositions>& gears, std::vector<std::int64_t>& out) const;
  // The same for the gears now placed, worked out from running totals of what they give; the
  // reference stays valid until the next setGear.
  const std::vector<std::int64_t>& needs() const {
    if (needsDirty_) refreshNeeds();
    return needs_;
  }
  void needs(std::vector<std::int64_t>& out) const {
    const auto& now = needs();
    out.assign(now.begin(), now.end());
  }
  // The missing levels the placed gears would leave with `extra` levels of each wanted skill and
  // `extraBonus` bonus pieces more, every skill counted as carried by an armour piece: never more
  // than any real addition of gears leaves. With `mayCarry` (per wanted skill), the bonus lowers
  // only a skill that a placed armour piece carries or that `mayCarry` marks (an armour piece
  // still to come may carry it), which is still never more than a real addition leaves.
  void needsWith(const std::vector<std::int64_t>& extra, std::int64_t extraBonus,
                 std::vector<std::int64_t>& out) const;
  void needsWith(const std::vector<std::int64_t>& extra, std::int64_t extraBonus,
                 const std::vector<char>& mayCarry, std::vector<std::int64_t>& out) const;
  // Whether the bonus can lower the need of some wanted skill the placed gears leave missing:
  // one that a placed armour piece carries or that `mayCarry` marks.
  bool bonusCanLower(const std::vector<char>& mayCarry) const;
  // What the missing levels of the placed gears and of every set of gears added to them depend
  // on: per wanted skill the level the gears give, up to the wanted level; the bonus pieces, up
  // to where they stop mattering; and which skills still missing an armour piece carries.
  void writeNeedState(MemoKey& key) const;
  // Armour pieces among the placed gears that carry the bonus skill.
  std::int64_t bonusPieces() const { return bonusPieces_; }
  // What the placed gears leave of a wanted skill's level before any bonus (below 0 once passed),
  // whether a placed armour piece carries it, and whether the bonus lowers it at all (the bonus
  // skill itself it does not).
  std::int64_t unmet(std::size_t i) const { return wantedLevels_[i] - have_[i]; }
  bool armourCarries(std::size_t i) const { return armourNamers_[i] > 0; }
  bool takesBonus(std::size_t i) const { return static_cast<int>(i) != bonusWanted_; }

  // GearBuild::getSlotLevelSum and GearBuild::getSlotsSV of the working build.
  const std::array<std::int64_t, 9>& cells() const { return cells_; }
  std::array<double, 2> slotsSv() const {
    return {static_cast<double>(slotCounts_[0]), static_cast<double>(slotCounts_[1])};
  }
  // [weapon-skill value, other value] still required for these missing levels, the reserved
  // empty slots included.
  std::array<double, 2> requiredSv(const std::vector<std::int64_t>& need) const;
  // requiredSv(needs()) in one pass over the wanted skills, the same values.
  std::array<double, 2> currentRequiredSv() const;

  // How many copies of a decoration the job allows.
  std::int64_t allowance(const GemPrepareData& decor) const;
  // The empty slots the conditions reserve: armour-type sizes 1-4, then weapon-type sizes 1-4
  // (0 where the list is shorter).
  using ReservedSlots = std::array<std::int64_t, 8>;
  static ReservedSlots reservedSlotsOf(const BuildPreparation& preparation);
  const ReservedSlots& reservedSlots() const { return reserved_; }
  // Some empty slot is reserved; no reservation is below 0 (reserving then only takes slots).
  bool anyReserved() const { return anyReserved_; }
  bool reservationsOnlyTake() const { return reservationsOnlyTake_; }

 private:
  // The nextOpen row of the present mask of filled parts, made on its first use.
  void makeNextOpenRow();
  // needsWith; without `mayCarry` the bonus lowers every skill.
  void needsWithBonusOn(const std::vector<std::int64_t>& extra, std::int64_t extraBonus,
                        const std::vector<char>* mayCarry, std::vector<std::int64_t>& out) const;

  const BuildPreparation& preparation_;
  std::vector<WantedSkill> wanted_;
  // The skill value of each wanted skill on its side (weapon skills, the others) and 0 on the other.
  std::vector<double> svWeapon_;
  std::vector<double> svOther_;
  // The wanted level of each wanted skill, flat, for needs(): the wanted-skill records are large.
  std::vector<std::int64_t> wantedLevels_;
  // What the required values read per wanted skill, side by side.
  struct NeedRow {
    std::int64_t level = 0;
    double svWeapon = 0.0;
    double svOther = 0.0;
    // An armour piece may lower its need through the bonus skill.
    bool takesBonus = false;
  };
  std::vector<NeedRow> needRows_;
  ReservedSlots reserved_{};
  bool anyReserved_ = false;
  bool reservationsOnlyTake_ = true;
  IdMap<int> wantedIndex_;
  int bonusWanted_ = -1;
  // The count of bonus pieces beyond which it lowers no need further.
  std::int64_t bonusCap_ = 3;
  std::vector<GearInfo> candidates_;
  std::array<GearInfo, kPositions> fixed_;
  std::array<const GearInfo*, kPositions> placed_{};
  // Bit p set when part p holds a gear.
  unsigned filled_ = 0;
  // Per mask of filled parts, per index: nextOpen; which masks' rows are made.
  std::vector<std::int32_t> nextOpen_;
  std::vector<char> nextOpenReady_;
  // Running totals over the placed gears: levels of each wanted skill, the bonus pieces, per
  // wanted skill the number of armour pieces that name it, slot cells and slot counts.
  std::vector<std::int64_t> have_;
  std::int64_t bonusPieces_ = 0;
  std::vector<std::int32_t> armourNamers_;
  std::array<std::int64_t, 9> cells_{};
  std::array<std::int64_t, 2> slotCounts_{};
  // The missing levels of the placed gears and, per wanted skill, what its missing levels add to
  // the required values of each side; kept in step with each gear placed or taken out while the
  // bonus skill lowers nothing, and worked out afresh (needsDirty_) otherwise.
  mutable std::vector<std::int64_t> needs_;
  mutable std::vector<double> weaponTerms_;
  mutable std::vector<double> otherTerms_;
  mutable bool needsDirty_ = true;
  void refreshNeeds() const;
  // After have_ changed for the skills `info` names: their missing levels and terms again.
  void updateNeeds(const GearInfo& info, std::int64_t bonusBefore);
  void setNeed(std::size_t i, std::int64_t need) const {
    needs_[i] = need;
    const auto level = static_cast<double>(need);
    weaponTerms_[i] = needRows_[i].svWeapon * level;
    otherTerms_[i] = needRows_[i].svOther * level;
  }
  // Per wanted skill: an armour piece of the build carries it.
  mutable std::vector<char> armourScratch_;
  // Names for wanted skills the name table lacks.
  std::deque<std::string> fallbackNames_;
};

// Every placement and removal of a gear runs these.

[[gnu::always_inline]] inline void SearchContext::add(const GearInfo& info) {
  const std::int64_t bonusBefore = bonusPieces_;
  // Only the wanted skills a gear names have a level on it.
  for (const auto& [index, level] : info.namedLevels) {
    const auto i = static_cast<std::size_t>(index);
    have_[i] += level;
    if (info.armour) ++armourNamers_[i];
  }
  bonusPieces_ += info.bonusPieces;
  for (std::size_t k = 0; k < info.slotCellCount; ++k) ++cells_[info.slotCells[k]];
  slotCounts_[0] += info.slotCounts[0];
  slotCounts_[1] += info.slotCounts[1];
  updateNeeds(info, bonusBefore);
}

[[gnu::always_inline]] inline void SearchContext::remove(const GearInfo& info) {
  const std::int64_t bonusBefore = bonusPieces_;
  for (const auto& [index, level] : info.namedLevels) {
    const auto i = static_cast<std::size_t>(index);
    have_[i] -= level;
    if (info.armour) --armourNamers_[i];
  }
  bonusPieces_ -= info.bonusPieces;
  for (std::size_t k = 0; k < info.slotCellCount; ++k) --cells_[info.slotCells[k]];
  slotCounts_[0] -= info.slotCounts[0];
  slotCounts_[1] -= info.slotCounts[1];
  updateNeeds(info, bonusBefore);
}

[[gnu::always_inline]] inline void SearchContext::updateNeeds(const GearInfo& info,
                                                              std::int64_t bonusBefore) {
  // While the bonus lowers nothing (below 4 pieces before and after), a skill's missing level
  // depends on its own total only.
  if (needsDirty_) return;
  if (bonusBefore >= 4 || bonusPieces_ >= 4) {
    needsDirty_ = true;
    return;
  }
  for (const auto& entry : info.namedLevels) {
    const auto i = static_cast<std::size_t>(entry.first);
    const std::int64_t need = needRows_[i].level - have_[i];
    setNeed(i, need > 0 ? need : 0);
  }
}

[[gnu::always_inline]] inline void SearchContext::setGear(std::size_t part, const GearInfo* info) {
  if (placed_[part]) remove(*placed_[part]);
  if (info) add(*info);
  placed_[part] = info;
  if (info) {
    filled_ |= 1u << part;
  } else {
    filled_ &= ~(1u << part);
  }
  // Rows are made as masks of filled parts first occur: a short search meets few of them.
  if (!nextOpenReady_[filled_]) makeNextOpenRow();
}

inline std::array<double, 2> SearchContext::currentRequiredSv() const {
  // Every placement asks: the terms are kept, and each side is added up in the order requiredSv
  // adds it, so the values are the same.
  needs();
  const std::size_t count = needs_.size();
  double weapon = 0.0;
  double other = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    weapon += weaponTerms_[i];
    other += otherTerms_[i];
  }
  return {weapon + preparation_.emptySlotsWorthSp[0], other + preparation_.emptySlotsWorthSp[1]};
}
