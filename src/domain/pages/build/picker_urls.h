// The addresses the search-option cards open: the choosers of the sub-page layer, which write the
// choice straight into the saved search conditions, and the user's decoration limits.
//
// A negative gear key stands for a piece of the user's own collection: it is marked with its
// positive id and "custom=1", which switches the armour and talisman lists to the user's entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace picker_urls {

// "app://sub/choose/simulator/skillcommondata", with "?highlight=" and the skill id.
std::string skill(std::optional<std::int64_t> highlight = std::nullopt);
// The locked-weapon list of one weapon type (its table name), with "?highlight=" and the id.
std::string lockWeapon(std::string_view typeName, std::optional<std::int64_t> highlight = std::nullopt);
// The locked-armour list filtered to part 0–4, with "&highlight=" as above.
std::string lockArmor(int part, std::optional<std::int64_t> highlight = std::nullopt);
std::string lockTalisman(std::optional<std::int64_t> highlight = std::nullopt);
std::string excludeArmor(std::optional<std::int64_t> highlight = std::nullopt);
std::string excludeTalisman(std::optional<std::int64_t> highlight = std::nullopt);
// Without a highlight the long-sword list; with one, the list of the weapon's type.
std::string excludeWeapon();
std::string excludeWeapon(std::string_view typeName, std::int64_t highlight);
// The user's decoration limits.
std::string decorLimits();

// The table name of a weapon's type: from its row, else from the type its id carries, else the
// long sword's.
std::string weaponTypeNameOf(std::int64_t weaponId);

}  // namespace picker_urls
