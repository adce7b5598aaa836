/*
 * Builds the per-search view of a preparation and computes how many levels of each wanted skill
 * are still missing once the placed gear is counted. The constructor indexes the wanted skills,
 * attaches their decorations and allowances, and turns every candidate and fixed piece into a
 * GearInfo of levels per wanted skill. setGear then swaps pieces into the placed array, and needs
 * reads the missing levels from a cache keyed by the placed pieces.
 */
#include "buildsim/engine/search_context.h"

#include <algorithm>
#include <functional>

#include "buildsim/records/search_log.h"

namespace {

constexpr std::int64_t kWeaponSkillType = 3;

}  // namespace

SearchContext::SearchContext(const BuildPreparation& preparation) : preparation_(preparation) {
  // All four cached maps are dereferenced without checks, so each pointer must be set before
  // construction.
  const auto& names = *preparation.cachedGearNames;
  const auto& types = *preparation.skillType;
  const auto& unique = *preparation.cachedUniqueDecors;
  const auto& normal = *preparation.cachedNormalDecors;
  wanted_.reserve(preparation.skillConditions.size());
  // Wanted indexes follow the iteration order of skillConditions, and every GearInfo's levels
  // vector uses that same order.
  for (const auto& [id, condition] : preparation.skillConditions) {
    WantedSkill w;
    w.skill.id = id;
    if (auto name = names.find(id); name != names.end()) {
      w.skill.name = name->second;
    } else {
      // Only the solver's own texts use the name; the decimal id serves.
      searchLog().warning("wanted skill without a name: " + std::to_string(id));
      w.skill.name = fallbackNames_.emplace_back(std::to_string(id));
    }
    w.level = condition.level;
    w.sv = preparation.getSkillSV(id);
    const auto type = types.find(id);
    w.weaponSkill = type != types.end() && type->second == kWeaponSkillType;
    // A unique decoration takes precedence: when one exists, the skill's normal decorations are
    // not added.
    if (auto u = unique.find(id); u != unique.end()) {
      w.unique = &u->second;
      w.decors.emplace_back(&u->second, allowance(u->second));
    } else if (auto n = normal.find(id); n != normal.end()) {
      for (const auto& decor : n->second) w.decors.emplace_back(&decor, allowance(decor));
    }
    wantedIndex_.insert_or_assign(id, static_cast<int>(wanted_.size()));
    // Records which wanted entry is the bonus skill so that needs can exclude it from its own
    // discount; the value is left unchanged when the bonus skill is not wanted.
    if (id == kBonusSkill) bonusWanted_ = static_cast<int>(wanted_.size());
    wanted_.push_back(std::move(w));
  }

  candidates_.reserve(preparation.gears.size());
  // reserve keeps candidates_ from reallocating, so the GearInfo addresses that setGear compares
  // against its data range stay fixed.
  for (const auto& gear : preparation.gears) candidates_.push_back(infoOf(*gear));
  for (std::size_t part = 0; part < kPositions; ++part) {
    if (const auto& gear = preparation.build.gears[part]) {
      fixed_[part] = infoOf(*gear);
      // Fixed pieces are placed from the start, so a part with build gear is filled in both
      // placed_ and the cache key.
      placed_[part] = &fixed_[part];
      key_.gears[part] = placed_[part];
    }
  }
}

int SearchContext::wantedIndexOf(std::int64_t skillId) const {
  const auto it = wantedIndex_.find(skillId);
  return it == wantedIndex_.end() ? -1 : it->second;
}

SearchContext::GearInfo SearchContext::infoOf(const GearData& gear) const {
  GearInfo info;
  info.levels.assign(wanted_.size(), 0);
  // Parts 0-4 count as armour; any other part, such as the weapon, does not.
  info.armour = gear.part >= 0 && gear.part < 5;
  for (const auto& [skillId, level] : gear.skills) {
    // The bonus level is summed even when the bonus skill is not wanted, so the discount in needs
    // still applies.
    if (skillId == kBonusSkill) {
      info.bonusSkillLevel += level;
      info.namesBonusSkill = true;
    }
    const int index = wantedIndexOf(skillId);
    if (index < 0) continue;
    info.levels[static_cast<std::size_t>(index)] += level;
    info.named.push_back(index);
  }
  return info;
}

void SearchContext::needs(const std::array<const GearInfo*, kPositions>& gears,
                          std::vector<std::int64_t>& out) const {
  const std::size_t count = wanted_.size();
  // armourScratch_ is a member buffer reused across calls, so concurrent calls on one context
  // would share it.
  out.assign(count, 0);
  auto& armourCarried = armourScratch_;
  armourCarried.assign(count, 0);
  std::int64_t bonusLevel = 0;
  for (const GearInfo* info : gears) {
    if (!info) continue;
    for (std::size_t i = 0; i < count; ++i) out[i] += info->levels[i];
    bonusLevel += info->bonusSkillLevel;
    if (info->armour) {
      for (int index : info->named) armourCarried[static_cast<std::size_t>(index)] = 1;
    }
  }
  // Four or more levels of the bonus skill lower the need of every skill an armour piece
  // carries, the bonus skill itself excepted.
  const std::int64_t bonus = bonusLevel >= 4 ? bonusLevel - 3 : 0;
  for (std::size_t i = 0; i < count; ++i) {
    std::int64_t need = wanted_[i].level - out[i];
    if (armourCarried[i] && static_cast<int>(i) != bonusWanted_) need -= bonus;
    // Example: five bonus levels give a discount of 2, so a skill wanted at 5 and carried at 1 on
    // armour needs 5-1-2=2; negatives clamp to 0.
    out[i] = std::max<std::int64_t>(need, 0);
  }
}

void SearchContext::setGear(std::size_t part, const GearInfo* info) {
  placed_[part] = info;
  key_.gears[part] = info;
  // std::less and less_equal give a total order even across unrelated arrays, which the raw
  // operators do not. A piece from outside candidates_ and fixed_ may reuse an address with other
  // contents, so the epoch is bumped to keep earlier cache entries from matching.
  const bool owned =
      !info ||
      (!candidates_.empty() && std::less_equal<>{}(candidates_.data(), info) &&
       std::less<>{}(info, candidates_.data() + candidates_.size())) ||
      (std::less_equal<>{}(fixed_.data(), info) && std::less<>{}(info, fixed_.data() + fixed_.size()));
  if (!owned) ++key_.epoch;
}

void SearchContext::needs(std::vector<std::int64_t>& out) const {
  // On a miss, replace makes the slot for the key, and it is filled in place by the per-gear
  // overload.
  const std::vector<std::int64_t>* kept = placedNeeds_.find(key_);
  if (!kept) {
    auto& fresh = placedNeeds_.replace(key_);
    needs(placed_, fresh);
    kept = &fresh;
  }
  out.assign(kept->begin(), kept->end());
}

std::array<double, 2> SearchContext::requiredSv(const std::vector<std::int64_t>& need) const {
  double weapon = 0.0;
  double other = 0.0;
  for (std::size_t i = 0; i < wanted_.size(); ++i) {
    const double value = wanted_[i].sv * static_cast<double>(need[i]);
    (wanted_[i].weaponSkill ? weapon : other) += value;
  }
  // The preparation's SP worth of empty slots is added to each side: index 0 to the weapon total,
  // index 1 to the rest.
  return {weapon + preparation_.emptySlotsWorthSp[0], other + preparation_.emptySlotsWorthSp[1]};
}

std::int64_t SearchContext::allowance(const GemPrepareData& decor) const {
  const auto it = preparation_.gems.find(decor.gemId);
  // A gem missing from the preparation's gems falls back to defaultGemNum.
  return it == preparation_.gems.end() ? preparation_.defaultGemNum : it->second.number;
}
