// What the page tests read of the loaded game data, kept in a source of its own: the shell's
// test fakes stand in for the cache's delegate base, so the cache's header stays out of the
// tests that use them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game_rows {

// The ids of a table's rows, in table order.
std::vector<std::int64_t> ids(const std::string& table);
// An integer column of a table's rows, in table order.
std::vector<std::int64_t> column(const std::string& table, const std::string& name);
// A skill's category and its number of level rows; −1 for a skill the tables do not hold.
std::int64_t skillGroup(std::int64_t skillId);
std::int64_t skillLevels(std::int64_t skillId);
// The first armour piece of each of the five parts, in table order (0 where a part has none).
std::vector<std::int64_t> firstArmourOfEachPart();

}  // namespace game_rows
