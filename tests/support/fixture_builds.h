// Named fixture builds for tests of every layer, and a slot-by-slot comparison that names each
// difference it finds.
//
// The builds are SampleBuilds (src/domain/gamedata/sample_builds.h), picked by rule from whatever data
// set the test loaded (the small set through gamedata/generated_set.h, or the installed default
// set), so the views' samples, the benchmarks and the tests share them:
//   - "empty": a new build, eight empty slots;
//   - "full": armour with decorations (one a template decoration), an armour template, artian
//     weapons with digits in both weapon slots, a custom talisman (collection id 42, three
//     skills, slots [3 weapon-type, 2, 1]), author 1234567;
//   - "templates": templates in every slot, the talisman's with a weapon-type slot;
//   - "secondWeapon": the second weapon alone, a catalogue talisman and one body piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"

namespace fixture_builds {

inline std::string listText(const std::vector<std::int64_t>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(v[i]);
  }
  return out + "]";
}

inline std::string pairsText(const std::vector<std::pair<std::int64_t, std::int64_t>>& v) {
  std::string out = "[";
  for (const auto& [a, b] : v) {
    out += '(';
    out += std::to_string(a);
    out += ' ';
    out += std::to_string(b);
    out += ')';
  }
  return out + "]";
}

// Every difference in what the share code carries, one line each ("slot 3 gems: [1, 0, 0] vs
// [0, 0, 0]"): gear ids, decorations, template sizes and weapon types, artian digits of artian
// weapons, the talisman's custom data, and the author when `withAuthor`. A custom talisman's id
// is not in the code: it is compared only when `withTalismanId`.
inline std::vector<std::string> slotDifferences(const UserBuild& a, const UserBuild& b,
                                                bool withAuthor = true, bool withTalismanId = false) {
  std::vector<std::string> out;
  auto differ = [&out](std::size_t slot, const char* what, const std::string& x, const std::string& y) {
    if (x != y) out.push_back("slot " + std::to_string(slot) + " " + what + ": " + x + " vs " + y);
  };
  for (std::size_t s = 0; s < UserBuild::kSlots; ++s) {
    const UserDataProtocol& x = *a.gears[s];
    const UserDataProtocol& y = *b.gears[s];
    const bool customTalisman = s == UserBuild::kTalisman && (x.custom || y.custom);
    if (!customTalisman || withTalismanId)
      differ(s, "gearId", std::to_string(x.gearId), std::to_string(y.gearId));
    differ(s, "gems", listText(x.gems), listText(y.gems));
    if (x.gearId == -1 || customTalisman) differ(s, "slots", listText(x.slots), listText(y.slots));
    if (s == UserBuild::kMainWeapon || s == UserBuild::kSecondWeapon) {
      const UserWeaponData& wx = a.weapon(s);
      const UserWeaponData& wy = b.weapon(s);
      if (wx.gearId == -1)
        differ(s, "weaponType", std::to_string(wx.weaponType), std::to_string(wy.weaponType));
      differ(s, "artianIds", listText(wx.artianIds), listText(wy.artianIds));
    }
    if (s == UserBuild::kTalisman) {
      const UserTalismanData& tx = a.talisman();
      const UserTalismanData& ty = b.talisman();
      differ(s, "custom", std::to_string(tx.custom), std::to_string(ty.custom));
      if (tx.gearId == -1 || customTalisman)
        differ(s, "slotType", listText(tx.slotType), listText(ty.slotType));
      if (customTalisman) {
        differ(s, "rarity", std::to_string(tx.rarity), std::to_string(ty.rarity));
        differ(s, "skills", pairsText(tx.skills), pairsText(ty.skills));
      }
    }
  }
  if (withAuthor && a.authorId != b.authorId) {
    out.push_back("author: " + std::to_string(a.authorId) + " vs " + std::to_string(b.authorId));
  }
  return out;
}

}  // namespace fixture_builds
