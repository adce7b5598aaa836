// Slot keys: the three slot sizes of one piece of gear packed 3 bits each, first slot lowest
// (first | second << 3 | third << 6).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"

// The key of three sizes, or none when a size does not fit in 3 bits (it would alias another
// layout).
std::optional<std::int64_t> slotKey(const std::array<std::int64_t, 3>& sizes);
std::array<std::int64_t, 3> slotSizes(std::int64_t key);

// The 20 layouts whose sizes never grow from the first slot to the third, first size 0-3 in the
// outer loop, then the second, then the third: index 0 is 0-0-0, 9 is 2-2-2 (146), 19 is 3-3-3
// (219). The index is stored in saved search conditions, so the order is fixed.
std::vector<std::int64_t> slotLayoutKeys();

// The two-skill decoration a template decoration id -(skill x 10 + level) stands for: the first
// in the skill's list of `normalDecors` that gives that skill at that level together with a
// second skill. None when the skill has no list or nothing matches: a build code can carry any
// negative id, so callers skip it.
std::optional<GemPrepareData> findTemplateSourceDecor(const IdMap<std::vector<GemPrepareData>>& normalDecors,
                                                      std::int64_t templateId);
