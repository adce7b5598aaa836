/*
 * Builds the search page's option cards, one instance of each BuildOption subclass, and returns
 * them as owned pointers in a single vector. Each call makes new instances, and the caller owns
 * them through the unique pointers.
 */
#include "features/pages/build/options/search_option_cards.h"

#include "features/pages/build/options/build_option_armor_exclude.h"
#include "features/pages/build/options/build_option_decor_limit.h"
#include "features/pages/build/options/build_option_empty_slots.h"
#include "features/pages/build/options/build_option_hunter_rank.h"
#include "features/pages/build/options/build_option_locked_gear.h"
#include "features/pages/build/options/build_option_max_results.h"
#include "features/pages/build/options/build_option_skills.h"
#include "features/pages/build/options/build_option_talisman_exclude.h"
#include "features/pages/build/options/build_option_weapon.h"
#include "features/pages/build/options/build_option_weapon_exclude.h"

namespace build_options {

std::vector<std::unique_ptr<BuildOption>> searchOptionCards() {
  std::vector<std::unique_ptr<BuildOption>> cards;
  // The push order is the order the page uses, so moving a line here moves its card on the page; a
  // card left out here is never built.
  cards.push_back(std::make_unique<BuildOptionSkills>());
  cards.push_back(std::make_unique<BuildOptionWeapon>());
  cards.push_back(std::make_unique<BuildOptionLockedGear>());
  cards.push_back(std::make_unique<BuildOptionArmorExclude>());
  cards.push_back(std::make_unique<BuildOptionTalismanExclude>());
  cards.push_back(std::make_unique<BuildOptionWeaponExclude>());
  cards.push_back(std::make_unique<BuildOptionDecorLimit>());
  cards.push_back(std::make_unique<BuildOptionEmptySlots>());
  cards.push_back(std::make_unique<BuildOptionHunterRank>());
  cards.push_back(std::make_unique<BuildOptionMaxResults>());
  return cards;
}

}  // namespace build_options
