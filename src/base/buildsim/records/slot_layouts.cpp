/*
 * Packs three slot sizes into one key and unpacks them again, lists the fixed set of layouts whose
 * sizes never grow, and maps a template decoration id back to a two-skill decoration. slotKey and
 * slotSizes are inverses for sizes 0-7.
 */
#include "base/buildsim/records/slot_layouts.h"

std::optional<std::int64_t> slotKey(const std::array<std::int64_t, 3>& sizes) {
  std::int64_t key = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (sizes[i] < 0 || sizes[i] > 7) return std::nullopt;
    // For example, sizes {3, 2, 1} give 3 | 2<<3 | 1<<6 = 83, and slotSizes(83) returns {3, 2, 1}.
    key |= sizes[i] << (3 * i);
  }
  return key;
}

std::array<std::int64_t, 3> slotSizes(std::int64_t key) {
  return {key & 7, (key >> 3) & 7, (key >> 6) & 7};
}

std::vector<std::int64_t> slotLayoutKeys() {
  std::vector<std::int64_t> keys;
  for (std::int64_t i = 0; i <= 3; ++i) {
    for (std::int64_t j = 0; j <= i; ++j) {
      for (std::int64_t k = 0; k <= j; ++k) keys.push_back(i | j << 3 | k << 6);
    }
  }
  return keys;
}

std::optional<GemPrepareData> findTemplateSourceDecor(const IdMap<std::vector<GemPrepareData>>& normalDecors,
                                                      std::int64_t templateId) {
  // For example, id -1232 gives t 1232, skill 123 and level 2. For a positive id, t is negative
  // and C++ truncation leaves a negative remainder; the adjustment below turns it into floor
  // division, so t = -7 gives skill -1 and level 3.
  const std::int64_t t = -templateId;
  std::int64_t skillId = t / 10;
  std::int64_t level = t % 10;
  if (level < 0) {
    level += 10;
    skillId -= 1;
  }
  auto it = normalDecors.find(skillId);
  if (it == normalDecors.end()) return std::nullopt;
  for (const auto& gem : it->second) {
    // Only decorations that pair the level with a second skill, on either side, qualify; a
    // one-skill decoration of the same level is passed over.
    if ((gem.skillId1 == skillId && gem.skillLevel1 == level && gem.skillId2 != 0) ||
        (gem.skillId2 == skillId && gem.skillLevel2 == level && gem.skillId1 != 0)) {
      return gem;
    }
  }
  return std::nullopt;
}
