// Weapons of the fourteen types with their upgrade trees, bowgun parts and horn melody tables.
#include <algorithm>
#include <map>
#include <set>

#include "describe.h"
#include "gamedata_ids.h"
#include "world.h"

namespace {

// Each weapon type gets its own block of 2^20 ids, starting at (48 + type) shifted left by 20
// bits; for example, type 2 starts at 50 << 20 = 52428800. Normal weapons take base + 1, base + 2
// and so on.
std::int64_t weaponBase(int type) {
  return static_cast<std::int64_t>(48 + type) << 20;
}

// These are parallel arrays indexed by node. The root is node 0, each parent index is smaller than
// its child's index, and each depth is its parent's depth plus one.
struct Shape {
  std::vector<int> parent;  // -1 root
  std::vector<int> depth;
};

// A random tree of n nodes whose depth stays below maxDepth; chains are favoured, as upgrade
// lines in games are mostly long with a few branches.
Shape randomShape(Rng& rng, int n, int maxDepth) {
  Shape s;
  for (int i = 0; i < n; ++i) {
    if (i == 0) {
      s.parent.push_back(-1);
      s.depth.push_back(0);
      continue;
    }
    int p = i - 1;
    // With 60% chance a node extends the chain by hanging under node i - 1. When that node is
    // already at the deepest allowed level, or the chance fails, the parent is drawn from all
    // earlier nodes that can still take a child. Node 0 always qualifies when maxDepth is at least
    // 2, so `open` is not empty then.
    if (s.depth[p] >= maxDepth - 1 || !rng.chance(0.6)) {
      std::vector<int> open;
      for (int k = 0; k < i; ++k)
        if (s.depth[k] < maxDepth - 1) open.push_back(k);
      p = open[rng.index(open.size())];
    }
    s.parent.push_back(p);
    s.depth.push_back(s.depth[p] + 1);
  }
  return s;
}

// The number of coloured bars is top + 1, where top = 2 + rarity / 3 shifted by a random offset
// and clamped to 2..5. For rarity 6 the base is 4. Each bar is drawn between lo and hi and rounded
// down to tens. Entries past top, and always entry 6, stay 0.
IntList sharpnessList(Rng& rng, int rarity) {
  const int top = std::clamp(2 + rarity / 3 + static_cast<int>(rng.range(-1, 1)), 2, 5);
  IntList v(7, 0);
  static const int lo[] = {40, 30, 30, 30, 20, 10}, hi[] = {100, 80, 80, 80, 60, 40};
  int sum = 0;
  for (int i = 0; i <= top; ++i) {
    v[i] = rng.range(lo[i], hi[i]) / 10 * 10;
    sum += static_cast<int>(v[i]);
  }
  // Bars above 10 are trimmed by 10 in turn, from the first bar onward, until the total is at most
  // 400. Six bars at the maximums sum to 440, so trimming is needed. Even six bars of 10 total
  // only 60, so the loop can always reach 400.
  while (sum > 400) {
    for (int i = 0; i <= top && sum > 400; ++i)
      if (v[i] > 10) {
        v[i] -= 10;
        sum -= 10;
      }
  }
  return v;
}

}  // namespace

void generateWeapons(World& w) {
  Rng rng = w.rng("weapons");
  const Sizes& z = w.sizes;
  const bool small = w.sizeClass == SizeClass::Small;

  // Horn melodies and tone sets.
  for (int i = 0; i < z.melodies; ++i) {
    Melody m;
    m.id = 1 + i;
    // Melodies whose index gives remainder 4 mod 9 (4, 13, 22 …) get icon 0. Those with remainder
    // 7 mod 11 are left unnamed. Only the first `used` of the four tones are non-zero.
    m.iconId = i % 9 == 4 ? 0 : static_cast<int>(rng.range(1, 40));
    m.named = i % 11 != 7;
    const int used = static_cast<int>(rng.range(2, 4));
    for (int k = 0; k < 4; ++k) m.tones[k] = k < used ? static_cast<int>(rng.range(1, 8)) : 0;
    w.melodies.push_back(m);
  }
  const int toneSets = small ? 3 : 12;
  for (int i = 0; i < toneSets; ++i) {
    ToneSet t;
    t.id = 1 + i;
    for (int& c : t.tones) c = static_cast<int>(rng.range(1, 8));
    w.toneSets.push_back(t);
  }

  // Bowgun parts: the eight parts with effects and some without.
  int partWord = 0;
  // Every part gets the next word number in turn. Its name is built from material word 700 + word
  // and thing word 800 + word % 5, so the thing nouns repeat every five parts.
  for (std::int64_t id : kBowgunEffectParts) w.bowgunParts.push_back({id, partWord++});
  for (int i = 0; i < (small ? 2 : 8); ++i) w.bowgunParts.push_back({900000 + 17 * i, partWord++});
  const int patterns = small ? 3 : 10;
  // Each customisation pattern numbered 1..patterns lists `parts` distinct part ids, and exactly
  // the one at position `first` carries flag 1. Duplicate draws are rejected by the set and
  // redrawn, so the loop needs at least as many parts as it draws.
  for (int p = 1; p <= patterns; ++p) {
    const int parts = static_cast<int>(rng.range(2, 4));
    const int first = static_cast<int>(rng.range(0, parts - 1));
    std::set<std::int64_t> taken;
    for (int k = 0; k < parts; ++k) {
      std::int64_t part;
      do part = w.bowgunParts[rng.index(w.bowgunParts.size())].id;
      while (!taken.insert(part).second);
      w.bowgunPatterns.push_back({p, k == first ? 1 : 0, part});
    }
  }
  for (const auto& part : w.bowgunParts) {
    w.texts.add(textId("BowgunPart", "NAME", part.id), Group::Data, TextKind::Name,
                Phrase().word(WordCat::Material, 700 + part.word).word(WordCat::Thing, 800 + part.word % 5));
    w.texts.add(textId("BowgunPart", "EXP", part.id), Group::Data, TextKind::Description, describe(w, rng));
  }

  // These pointers point into w.skills, so that vector must not grow while this function runs.
  std::vector<const Skill*> weaponSkills;
  for (const auto& s : w.skills)
    if (s.category == kWeaponSkill) weaponSkills.push_back(&s);

  std::set<std::int64_t> seriesUsed;
  // The function draws a series id from the range and negates it 30% of the time. It redraws until
  // the id is unused, so series ids are distinct across all types. Each id's position in
  // weaponSeriesIds later picks the words of its name.
  auto newSeries = [&] {
    std::int64_t id;
    do {
      id = rng.range(1, 600);
      if (rng.chance(0.3)) id = -id;
    } while (!seriesUsed.insert(id).second);
    w.weaponSeriesIds.push_back(id);
    return id;
  };

  // Each tree of every type gets the next material word, so no two trees share a material.
  int materialWord = 0;
  // Branch materials come after every tree's, so no branch repeats a tree's name.
  constexpr int kBranchMaterials = 3000;
  int branchMaterial = 0;
  for (int t = 0; t < kWeaponTypes; ++t) {
    const auto& artianIds = kArtianBases[t];
    // Three weapons of each type are the artian base weapons, and the rest are split into trees.
    // With normalCount 3 the clamp forces one tree. With 20, up to three trees of sizes 7, 7 and 6
    // are possible, because the remainder goes to the first trees.
    const int normalCount = z.weaponsPerType - 3;
    // Tree split of the normal weapons: 1 to 3 trees (fewer for few weapons).
    const int trees = std::clamp(static_cast<int>(rng.range(1, 3)), 1, std::max(1, normalCount / 2));
    std::vector<int> sizes(trees, normalCount / trees);
    for (int i = 0; i < normalCount % trees; ++i) ++sizes[i];
    // Normal weapon numbering skips any id that belongs to an artian weapon of this type.
    std::set<std::int64_t> artianSet(std::begin(artianIds), std::end(artianIds));
    std::int64_t nextN = 1;
    int nextRow = 0;
    std::int64_t nextTreeRow = 1;
    auto& list = w.weapons[t];
    auto& tree = w.trees[t];

    // The function builds one weapon, appends it to this type's list and returns its position
    // there. The argument `rank` is the weapon's depth in its tree plus one.
    auto makeWeapon = [&](std::int64_t id, int rarity, int material, int noun, int rankNo, bool artian) {
      Weapon wp;
      wp.id = id;
      wp.type = t;
      wp.rarity = rarity;
      wp.artian = artian;
      wp.attack = static_cast<int>(80 + rarity * 14 + rng.range(0, 12));
      // With 20% chance the critical value is a negative multiple of 5. Otherwise it is a
      // non-negative multiple of 5.
      wp.critical =
          rng.chance(0.2) ? static_cast<int>(-rng.range(1, 6)) * 5 : static_cast<int>(rng.range(0, 8)) * 5;
      wp.defense = rng.chance(0.1) ? static_cast<int>(rng.range(1, 4)) * 10 : 0;
      const bool bowgun = t == 11 || t == 12;
      // Bowguns (types 11 and 12) and artian weapons never get an element. Other weapons get one
      // 60% of the time.
      wp.attribute = (!bowgun && !artian && rng.chance(0.6)) ? static_cast<int>(rng.range(1, 9)) : 0;
      wp.attributeValue = wp.attribute ? static_cast<int>(rng.range(8, 60)) : 0;
      wp.subAttribute = 0;
      wp.subAttributeValue = 0;
      if (t == 3 && wp.attribute && rng.chance(0.25)) {
        // attribute % 9 + 1 always gives a different element in 1..9; for example, 4 gives 5 and 9
        // gives 1.
        wp.subAttribute = wp.attribute % 9 + 1;
        wp.subAttributeValue = static_cast<int>(rng.range(8, 40));
      }
      // 0 to 3 weapon-kind slots, sizes non-increasing.
      const int slotCount = static_cast<int>(rng.weighted({25, 35, 25, 15}));
      IntList slots;
      for (int k = 0; k < slotCount; ++k)
        slots.push_back(rng.chance(0.03) ? 4 : rng.range(1, std::min<std::int64_t>(3, 1 + rarity / 2)));
      std::sort(slots.rbegin(), slots.rend());
      slots.resize(3, 0);
      wp.slots = slots;
      wp.skills.assign(4, 0);
      wp.levels.assign(4, 0);
      const int skillCount = static_cast<int>(rng.weighted({40, 45, 15}));
      // Up to two skills are drawn. If the second draw repeats the first skill, it is skipped
      // rather than redrawn, and the weapon keeps one skill. Levels never exceed the skill's own
      // maximum.
      for (int k = 0, placed = 0; k < skillCount && !weaponSkills.empty(); ++k) {
        const Skill* s = weaponSkills[rng.index(weaponSkills.size())];
        if (placed == 1 && wp.skills[0] == s->id) continue;
        wp.skills[placed] = s->id;
        wp.levels[placed] = std::min(s->levels, static_cast<int>(rng.range(1, 3)));
        ++placed;
      }
      wp.price = rng.chance(0.1) ? 0 : static_cast<int>(rng.range(5, 80)) * 100;
      wp.materialWord = material;
      wp.nounWord = noun;
      wp.rank = rankNo;
      // Only types 0..10 carry sharpness and takumi values. The hasSharpnessAdded flag is set on
      // even types only.
      if (t <= 10) {
        wp.sharpness = sharpnessList(rng, rarity);
        wp.takumi = IntList(4);
        for (auto& v : wp.takumi) v = rng.range(0, 5) * 10;
        wp.hasSharpnessAdded = t % 2 == 0;
        wp.sharpnessAdded = rng.chance(0.2) ? static_cast<int>(rng.range(1, 5)) * 10 : 0;
      }
      // The 96 special slots mean different things for each type. Slots left unset stay 0.
      wp.special.assign(96, 0);
      switch (t) {
        case 5: {
          wp.wp05Unique = w.toneSets[rng.index(w.toneSets.size())].id;
          wp.wp05HighFreq = kHighFreqTypes[rng.index(std::size(kHighFreqTypes))];
          wp.wp05Hibiki = kHibikiTypes[rng.index(std::size(kHibikiTypes))];
          // Slots 1..3 hold zero-based melody positions: melody id minus one.
          for (int k = 1; k <= 3; ++k) wp.special[k] = w.melodies[rng.index(w.melodies.size())].id - 1;
          break;
        }
        case 7:
          wp.wp07ShellType = kGunlanceShells[rng.index(std::size(kGunlanceShells))];
          wp.wp07ShellLv = static_cast<int>(rng.range(1, 8));
          break;
        case 8:
          wp.wp08BinType = static_cast<int>(rng.range(0, 5));
          wp.wp08BinValue = wp.wp08BinType > 1 ? static_cast<int>(rng.range(10, 45)) : 0;
          break;
        case 9:
          wp.wp09BinType = static_cast<int>(rng.range(0, 1));
          break;
        case 10:
          wp.wp10Insect = static_cast<int>(rng.range(0, 14));
          break;
        case 11:
        case 12: {
          // Each of the 20 ammunition kinds starts at the first level code. Kinds drawn at level 0
          // are skipped, except kind 0, which is raised to level 1 by the max. Every kind given
          // ammunition sets its bit in special[4] and stores a value in special[49 + kind], which
          // covers slots 49..68.
          wp.shellLv.assign(20, kShellLevelCodes[0]);
          wp.shellNum.assign(20, 0);
          wp.rapidNum.assign(20, 0);
          wp.isRapid.assign(20, 0);
          std::int64_t mask = 0;
          for (int a = 0; a < 20; ++a) {
            if (artian && a >= 7 && a <= 16) continue;  // the artian ammunition comes from the parts
            const int level = static_cast<int>(rng.weighted({40, 25, 20, 15}));
            if (level == 0 && a != 0) continue;
            wp.shellLv[a] = kShellLevelCodes[std::max(level, 1)];
            wp.shellNum[a] = rng.range(1, 8);
            if (rng.chance(0.15)) {
              wp.isRapid[a] = 1;
              wp.rapidNum[a] = rng.range(1, 5);
            }
            mask |= std::int64_t{1} << a;
            wp.special[49 + a] = rng.range(0, 7);
          }
          wp.special[4] = mask;
          std::int64_t extra = 0;
          // Extra kinds 32..42 set bits 0..10 of special[5] and store their values in special
          // slots 81..91. Slots 92 and 93 hold up to two special-ammunition values.
          for (int a = 32; a < 43; ++a)
            if (rng.chance(0.2)) {
              extra |= std::int64_t{1} << (a - 32);
              wp.special[49 + a] = rng.range(0, 7);
            }
          wp.special[5] = extra;
          const int specials = static_cast<int>(rng.range(0, 2));
          for (int k = 0; k < specials; ++k) wp.special[92 + k] = rng.range(1, 4);
          // Both entries are pattern numbers in 1..patterns, matching the numbers given to
          // bowgunPatterns above.
          wp.customizePattern = {rng.range(1, patterns), rng.range(1, patterns)};
          wp.mainShell = 0;
          wp.specialAmmo = t == 11 ? static_cast<int>(rng.range(0, 3)) : 0;
          break;
        }
        case 13:
          // All eight coatings are drawn at random, except coating 0, which is always enabled.
          wp.loadingBin.assign(8, 0);
          for (auto& b : wp.loadingBin) b = rng.chance(0.5) ? 1 : 0;
          wp.loadingBin[0] = 1;
          wp.special = wp.loadingBin;  // the bow's specials are its coatings
          break;
        default:
          break;
      }
      list.push_back(std::move(wp));
      return list.size() - 1;
    };

    // The function lays out one tree on the grid shared by this type's trees. nextRow keeps rising
    // from tree to tree, so each tree starts below the previous one. The first child inherits its
    // parent's row and series.
    auto placeTree = [&](const std::vector<std::int64_t>& ids, const Shape& shape, int rootRarity,
                         int material, int noun, bool artian) {
      const int n = static_cast<int>(ids.size());
      std::vector<std::vector<int>> children(n);
      for (int i = 1; i < n; ++i) children[shape.parent[i]].push_back(i);
      std::vector<int> row(n), col(n);
      std::vector<std::int64_t> series(n);
      const std::int64_t treeSeries = newSeries();
      // Depth-first: the first child continues the parent's row, later children open new rows
      // below everything placed so far, one column right of the parent.
      row[0] = nextRow++;
      col[0] = 0;
      series[0] = treeSeries;
      std::vector<int> order;
      std::vector<int> todo = {0};
      // The stack yields a preorder in which each node's first child is expanded before its later
      // siblings. Rows for non-first children are set in the next loop, once that order is known.
      while (!todo.empty()) {
        const int v = todo.back();
        todo.pop_back();
        order.push_back(v);
        for (std::size_t k = 0; k < children[v].size(); ++k) {
          const int c = children[v][k];
          col[c] = col[v] + 1;
          if (k == 0) {
            row[c] = row[v];
            series[c] = series[v];
          }
        }
        // Later children are placed after the first child's whole subtree: visit them in reverse
        // so the first child is expanded first.
        for (std::size_t k = children[v].size(); k > 0; --k) todo.push_back(children[v][k - 1]);
      }
      // Assign rows of non-first children in visiting order (after their elder siblings' subtrees).
      for (int v : order) {
        const int p = shape.parent[v];
        if (p < 0 || children[p][0] == v) continue;
        row[v] = nextRow++;
        series[v] = rng.chance(0.3) ? newSeries() : series[p];
        // Its first-child chain shares the row.
        for (int c = v; !children[c].empty();) {
          c = children[c][0];
          row[c] = row[v];
          series[c] = series[v];
        }
      }
      // A name is its material, its noun and its depth as a rank: a branch row takes a material
      // of its own, or two weapons of one depth would share a name.
      std::map<int, int> rowMaterial{{row[0], material}};
      for (int v : order) {
        if (!rowMaterial.count(row[v])) rowMaterial[row[v]] = kBranchMaterials + branchMaterial++;
      }
      for (int i = 0; i < n; ++i) {
        // Artian weapons are fixed at rarity 8. Otherwise rarity is the root rarity plus depth * 2
        // / 3, capped at 11; for example, root 3 at depth 5 gives 3 + 3 = 6.
        const int rarity = artian ? 8 : std::min(11, rootRarity + shape.depth[i] * 2 / 3);
        makeWeapon(ids[i], rarity, rowMaterial.at(row[i]), noun, shape.depth[i] + 1, artian);
        TreeNode node;
        node.id = nextTreeRow++;
        node.udid = ids[i];
        // A root records parent 0. Parents and children are recorded as weapon ids, not node
        // positions.
        node.parent = shape.parent[i] < 0 ? 0 : ids[shape.parent[i]];
        for (int c : children[i]) node.children.push_back(ids[c]);
        node.seriesId = series[i];
        node.row = row[i];
        node.col = col[i];
        tree.push_back(node);
      }
    };

    for (int k = 0; k < trees; ++k) {
      std::vector<std::int64_t> ids;
      for (int i = 0; i < sizes[k]; ++i) {
        while (artianSet.count(weaponBase(t) + nextN)) ++nextN;
        ids.push_back(weaponBase(t) + nextN++);
      }
      placeTree(ids, randomShape(rng, sizes[k], 10), static_cast<int>(rng.range(0, 5)), materialWord++,
                static_cast<int>(rng.range(0, 3)), false);
    }
    // The three artian base weapons form one short line of their own.
    Shape chain{{-1, 0, 1}, {0, 1, 2}};
    placeTree({artianIds[0], artianIds[1], artianIds[2]}, chain, 8, materialWord++, 0, true);

    // After sorting by id, each weapon gets `index` from a shuffled permutation. The display order
    // is therefore a random arrangement of 0..n-1 that is unrelated to id order.
    std::sort(list.begin(), list.end(), [](const Weapon& a, const Weapon& b) { return a.id < b.id; });
    std::vector<std::size_t> order(list.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    rng.shuffle(order);
    for (std::size_t i = 0; i < order.size(); ++i) list[order[i]].index = static_cast<int>(i);

    for (const auto& wp : list) {
      const std::string kind = "Wp" + std::to_string(t);
      w.texts.add(
          textId(kind, "NAME", wp.id), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Material, wp.materialWord).word(weaponCat(t), wp.nounWord).rank(wp.rank));
      w.texts.add(textId(kind, "EXP", wp.id), Group::Data, TextKind::Description, describe(w, rng));
    }
  }
  // Series i is named from material word i and epithet word 500 + i, in the order the ids were
  // created.
  for (std::size_t i = 0; i < w.weaponSeriesIds.size(); ++i)
    w.texts.add(
        "WeaponSeries_" + signedId(w.weaponSeriesIds[i]), Group::Data, TextKind::Name,
        Phrase().word(WordCat::Material, static_cast<std::int64_t>(i)).word(WordCat::Epithet, 500 + i));
}
