// What the result filter dialog does to the result store, without the dialog: the order of its
// tiles, the level a tile stands for, a tap, reset and writing the filter into the conditions.
// The filter keeps at most one level per key (skill id, or −k for free slots of cell k).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/buildsim/coordinator/cache_simulator.h"

namespace result_filter {

// The skill's group (its category column), for ordering; the game data's by default.
using GroupOf = std::function<std::int64_t(std::int64_t skillId)>;
std::int64_t skillGroup(std::int64_t skillId);

// The offered codes in tile order: free-slot entries first by code (weapon kinds before armour
// kinds, larger size first, then count ascending), then skills by group from the highest down,
// equal groups in their given order.
std::vector<std::int64_t> tileOrder(std::vector<std::int64_t> codes, const GroupOf& groupOf = skillGroup);

// The level a tile shows and filters by: the code's level capped at the skill's least level cap
// (free slots: at 7).
std::int64_t shownLevel(std::int64_t code);

// The filter holds the code's key at exactly that level.
bool isSelected(const IdMap<std::int64_t>& filter, std::int64_t key, std::int64_t level);

// A tap on a tile: its key leaves the filter, and comes back at `level` unless the tile was the
// selected one. Then the results are filtered again, their extra skills recounted against the
// preset's wanted levels and the store's notifier fired.
void tap(CacheSimulator& store, const SimulatorPreset& preset, std::int64_t key, std::int64_t level);

// Empties the filter, then filters, recounts and notifies as a tap does.
void reset(CacheSimulator& store, const SimulatorPreset& preset);

// Writes the filter into the conditions in the order it was picked: −k sets free slots of cell k
// (element k − 1), a skill sets the level of its first condition or appends one. False (and no
// change) for an empty filter; the caller saves the preset otherwise.
bool writeConditions(const IdMap<std::int64_t>& filter, SimulatorPreset& preset);

}  // namespace result_filter
