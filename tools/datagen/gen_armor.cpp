// Armour series and pieces.
#include <algorithm>
#include <set>

#include "describe.h"
#include "world.h"

namespace {

// Piece ids count up from kArmorBase + 1, and series ids count up from kSeriesBase + 1.
constexpr std::int64_t kArmorBase = 41943040;
constexpr std::int64_t kSeriesBase = 46137344;

IntList armorSlots(Rng& rng) {
  static const std::vector<IntList> layouts[] = {
      {{}},
      {{1}},
      {{2}},
      {{1, 1}},
      {{2, 1}},
      {{3}, {3, 1}, {2, 2}},
      {{1, 1, 1}, {3, 2, 1}},
      {{4}, {4, 1}, {4, 2, 1}},
  };
  // Picks one of eight groups by weight, then one layout in that group uniformly. For example,
  // group 5 yields {3}, {3, 1} or {2, 2}.
  const auto& group = layouts[rng.weighted({15, 20, 15, 15, 15, 12, 6, 2})];
  IntList s = group[rng.index(group.size())];
  // Pads with zeros to exactly three entries, so {2, 1} becomes {2, 1, 0}.
  s.resize(3, 0);
  return s;
}

}  // namespace

void generateArmor(World& w) {
  Rng rng = w.rng("armor");
  const Sizes& z = w.sizes;

  std::vector<const Skill*> equipment, series, groups;
  // Skill 111 is held apart as the set-bonus skill and kept out of the equipment pool.
  const Skill* setBonus = w.skill(111);
  for (const auto& s : w.skills) {
    if (s.category == kEquipment && s.id != 111) equipment.push_back(&s);
    if (s.category == kSeries) series.push_back(&s);
    if (s.category == kGroup) groups.push_back(&s);
  }

  // The number of series that lose one piece, so that the remaining armorSeries - 1 series hold
  // about armorPieces pieces. For example, 20 series and 90 pieces give 19 * 5 - 90 = 5; it is 0
  // when pieces suffice.
  const int lacking = std::max(0, (z.armorSeries - 1) * 5 - z.armorPieces);
  std::set<int> lackingSeries;
  // Draws distinct indexes in 1..armorSeries-1 until there are enough. The loop can only end if
  // lacking is at most armorSeries - 1.
  while (static_cast<int>(lackingSeries.size()) < lacking)
    lackingSeries.insert(static_cast<int>(rng.range(1, z.armorSeries - 1)));
  const int emptySeries = z.armorSeries / 2;  // one series has no pieces at all

  std::vector<int> sortIds(z.armorSeries);
  for (int i = 0; i < z.armorSeries; ++i) sortIds[i] = i + 1;
  // The sort ids are a shuffled permutation of 1..armorSeries, so each value is used exactly once.
  rng.shuffle(sortIds);

  std::int64_t nextPiece = kArmorBase + 1;
  for (int i = 0; i < z.armorSeries; ++i) {
    ArmorSeries s;
    s.id = kSeriesBase + 1 + i;
    // There are twelve weights, so the draw gives 0 to 11; min keeps the rarity at 11 or below.
    s.rarity = std::min(11, static_cast<int>(rng.weighted({4, 10, 12, 12, 12, 12, 10, 10, 8, 5, 3, 2})));
    s.sortId = sortIds[i];
    s.index = i;
    s.word = 300 + i;
    // The series skill and group skill are each optional and drawn independently; each stays 0
    // when not drawn.
    if (!series.empty() && rng.chance(0.6)) s.seriesSkill = series[rng.index(series.size())]->id;
    if (!groups.empty() && rng.chance(0.3)) s.groupSkill = groups[rng.index(groups.size())]->id;
    w.armorSeries.push_back(s);
    w.texts.add(textId("Series", "NAME", s.id), Group::Data, TextKind::Name,
                Phrase().word(WordCat::Material, s.word).word(WordCat::Epithet, s.word));
    // The empty series still gets its record and name; only its pieces are skipped.
    if (i == emptySeries) continue;

    // -1 matches no part, so a series outside lackingSeries gets all five parts.
    const int missingPart = lackingSeries.count(i) ? static_cast<int>(rng.range(0, 4)) : -1;
    for (int part = 0; part < 5; ++part) {
      if (part == missingPart) continue;
      ArmorPiece p;
      p.id = nextPiece++;
      p.part = part;
      p.seriesId = s.id;
      p.rarity = s.rarity;
      // Defense grows with rarity; for example, rarity 4 gives 46 plus range(0, 6).
      p.defense = static_cast<int>(10 + s.rarity * 9 + rng.range(0, 6));
      p.resist.resize(5);
      for (auto& r : p.resist) r = rng.range(-5, 5);
      p.slots = armorSlots(rng);
      // Seven skill positions: 0 holds the series skill, 1 the group skill, and 2 onward the
      // piece's own skills.
      p.skills.assign(7, 0);
      p.levels.assign(7, 0);
      p.skills[0] = s.seriesSkill;
      p.levels[0] = s.seriesSkill ? 1 : 0;
      p.skills[1] = s.groupSkill;
      p.levels[1] = s.groupSkill ? 1 : 0;
      // About one piece in twenty has no skills at all. If it also has no slots, it gets {2, 1, 0}
      // instead.
      const bool slotOnly = rng.chance(0.05);
      if (slotOnly) {
        p.skills[0] = p.skills[1] = 0;
        p.levels[0] = p.levels[1] = 0;
        if (p.slots[0] == 0) p.slots = {2, 1, 0};
      } else {
        // Draws one to three own skills, weighted toward two.
        const int own = static_cast<int>(rng.weighted({30, 55, 15})) + 1;
        std::set<std::int64_t> taken;
        int pos = 2;
        // The set-bonus skill at level 1 on about a tenth of the pieces.
        if (setBonus && rng.chance(0.1)) {
          p.skills[pos] = setBonus->id;
          p.levels[pos] = 1;
          taken.insert(setBonus->id);
          ++pos;
        }
        for (int k = 0; k < own && pos < 7; ++k) {
          const Skill* sk = equipment[rng.index(equipment.size())];
          // A repeated skill is dropped without a retry, so a piece may end up with fewer own
          // skills than drawn.
          if (!taken.insert(sk->id).second) continue;
          const int level = rng.chance(0.08) ? 3 : static_cast<int>(rng.range(1, 2));
          p.skills[pos] = sk->id;
          // The level is capped at the skill's maximum level.
          p.levels[pos] = std::min(level, sk->levels);
          ++pos;
        }
      }
      // The index is set to the piece's position in w.armor before it is pushed.
      p.index = static_cast<int>(w.armor.size());
      w.armor.push_back(p);
      w.texts.add(textId("Armor", "NAME", p.id), Group::Data, TextKind::Name,
                  Phrase().word(WordCat::Material, s.word).word(armorCat(part), s.word % 2));
      w.texts.add(textId("Armor", "EXP", p.id), Group::Data, TextKind::Description, describe(w, rng));
    }
  }
}
