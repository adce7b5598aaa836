// Recipes, maps with markers and loot, companion gear, kinsects, meal skills.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "describe.h"
#include "gamedata_ids.h"
#include "terrain.h"
#include "world.h"

namespace {

Recipe makeRecipe(World& w, Rng& rng, std::int64_t id, const std::vector<std::int64_t>& materials) {
  Recipe r;
  r.id = id;
  const int count = static_cast<int>(rng.range(1, 4));
  for (int k = 0; k < 4; ++k) {
    std::int64_t item = k < count ? rng.pick(materials) : 0;
    // A material is asked for once: a repeat becomes the next material not asked for yet.
    for (std::size_t step = 0; item != 0 && std::find(r.items.begin(), r.items.end(), item) != r.items.end();
         ++step) {
      item = materials[(std::find(materials.begin(), materials.end(), item) - materials.begin() + 1) %
                       materials.size()];
      if (step > materials.size()) item = 0;
    }
    r.items.push_back(item);
    r.nums.push_back(k < count ? rng.range(1, 6) : 0);
  }
  r.unlockQuest = rng.chance(0.4) ? w.missionId(rng.index(w.missions.size())) : 0;
  r.unlockItem = rng.chance(0.1) ? rng.pick(materials) : 0;
  r.unlockMon = rng.chance(0.3) ? w.monsterIdOf(rng.index(w.monsters.size())) : 0;
  return r;
}

}  // namespace

void generateRecipes(World& w) {
  Rng rng = w.rng("recipes");
  const auto materials = w.materialItems();
  for (const auto& t : w.talismans)
    if (rng.chance(0.8)) w.talismanRecipes.push_back(makeRecipe(w, rng, t.id, materials));
  for (const auto& a : w.armor)
    if (rng.chance(0.9)) w.armorRecipes.push_back(makeRecipe(w, rng, a.id, materials));
  for (int t = 0; t < kWeaponTypes; ++t) {
    // Tree roots are crafted; most upgrades are not, a few are.
    std::set<std::int64_t> roots;
    for (const auto& node : w.trees[t])
      if (node.parent == 0) roots.insert(node.udid);
    for (const auto& wp : w.weapons[t])
      if (roots.count(wp.id) || rng.chance(0.6))
        w.weaponRecipes[t].push_back(makeRecipe(w, rng, wp.id, materials));
  }
}

void generateMaps(World& w) {
  Rng rng = w.rng("maps");
  const Sizes& z = w.sizes;
  for (int i = 0; i < z.maps; ++i) {
    MapInfo m;
    m.stage = kStages[i];
    m.mapId = 11 + i;
    m.layers = m.mapId == 12 ? 3 : static_cast<int>(rng.range(1, 2));
    m.offsetX = rng.range(-4000, 4000) / 10.0;
    m.offsetY = rng.range(-4000, 4000) / 10.0;
    m.scale = static_cast<int>(rng.range(900, 1400));
    w.maps.push_back(m);
  }

  const auto materials = w.materialItems();
  const int lootTypes = w.sizeClass == SizeClass::Small ? 8 : 60;
  for (std::int64_t id : {1106, 2000, 2001, 3001, 3002, 3005})
    w.loot.push_back({id, true, {}, {}, {}, {}, {}, {}, {}, {}, {}});
  auto probabilities = [&](int n) {
    // Runs summing to 100, e.g. 50, 30, 20 or 60, 40.
    static const std::vector<IntList> runs = {{100}, {60, 40}, {50, 30, 20}, {40, 30, 20, 10}};
    return runs[std::min<std::size_t>(n, runs.size()) - 1];
  };
  for (int i = 0; i < lootTypes; ++i) {
    LootGroup g;
    g.id = 1 + i;
    g.builtIn = false;
    auto fill = [&](IntList& items, IntList& nums, IntList& probs, bool allowEmpty) {
      if (allowEmpty && rng.chance(0.2)) return;
      const int n = static_cast<int>(rng.range(1, 4));
      probs = probabilities(n);
      for (int k = 0; k < n; ++k) {
        items.push_back(rng.pick(materials));
        nums.push_back(rng.range(1, 3));
      }
    };
    fill(g.lrItems, g.lrNum, g.lrProb, false);
    fill(g.hrItems, g.hrNum, g.hrProb, true);
    fill(g.mrItems, g.mrNum, g.mrProb, true);
    w.loot.push_back(std::move(g));
    w.texts.add(textId("Loot", "NAME", 1 + i), Group::Data, TextKind::Name,
                Phrase().word(WordCat::Material, 900 + i).word(WordCat::Thing, 1400 + i % 30));
  }

  // The icon and colour of each loot type: camps their own icons, the common gatherables one of
  // the six common icons, the others an item icon; colours are positions in table "colors".
  std::map<std::int64_t, std::pair<int, int>> looks;
  for (const auto& g : w.loot) {
    int icon;
    if (g.id == 2000 || g.id == 2001) {
      icon = static_cast<int>(g.id);
    } else if (g.builtIn) {
      icon = 3000 + static_cast<int>(rng.range(0, 5));
    } else {
      icon = static_cast<int>(rng.range(1, 60));
    }
    looks[g.id] = {icon, static_cast<int>(rng.range(0, 31))};
  }

  // Markers: spread over the maps; the large set puts half of them on one map.
  std::int64_t nextMarker = 1;
  for (std::size_t mi = 0; mi < w.maps.size(); ++mi) {
    const auto& m = w.maps[mi];
    int count = z.markers / z.maps;
    if (z.bigMapMarkers) count = mi == 0 ? z.bigMapMarkers : (z.markers - z.bigMapMarkers) / (z.maps - 1);
    if (mi == w.maps.size() - 1 && !z.bigMapMarkers) count = z.markers - (z.markers / z.maps) * (z.maps - 1);
    for (int k = 0; k < count; ++k) {
      Marker mk;
      mk.id = nextMarker++;
      mk.stage = m.stage;
      mk.floor = static_cast<int>(rng.range(0, m.layers - 1));
      // A place on the land of its floor (the last try stands when none is found), inside the
      // floor picture's margin.
      double u = 0.5, v = 0.5;
      for (int attempt = 0; attempt < 24; ++attempt) {
        u = rng.real(0.06, 0.94);
        v = rng.real(0.06, 0.94);
        if (terrainHeight(m.mapId, mk.floor, u, v) >= kLandLevel + 0.03) break;
      }
      mk.x = std::round(u * m.scale * 100) / 100 - m.offsetX;
      mk.y = rng.range(-3000, 3000) / 100.0;
      mk.z = std::round(v * m.scale * 100) / 100 - m.offsetY;
      const int kind = static_cast<int>(rng.weighted({80, 3, 5, 12}));
      if (kind == 0) {
        mk.lootType = w.loot[6 + rng.index(w.loot.size() - 6)].id;
      } else if (kind == 1) {
        mk.lootType = k % 2 ? 2001 : 2000;
      } else {
        static const int common[] = {3001, 3002, 3005};
        mk.lootType = kind == 2 ? 1106 : rng.pick(common);
      }
      // Markers of one loot type look alike: its icon and colour.
      const auto& [icon, colour] = looks.at(mk.lootType);
      mk.iconId = icon;
      mk.iconColor = colour;
      w.markers.push_back(mk);
    }
  }

  // The description of an item gathered on a map ends with a link to the first marker of a loot
  // type that yields it, as the game's texts name where things are found: the link opens the map
  // with that loot type selected. No draws: every other value stays as it was.
  std::map<std::int64_t, std::int64_t> gatheredAt;  // item → marker
  for (const Marker& mk : w.markers) {
    const auto loot =
        std::find_if(w.loot.begin(), w.loot.end(), [&](const LootGroup& g) { return g.id == mk.lootType; });
    if (loot == w.loot.end() || loot->builtIn) continue;
    for (std::int64_t item : loot->lrItems) gatheredAt.emplace(item, mk.id);
  }
  for (const auto& [item, marker] : gatheredAt) {
    Phrase* text = w.texts.phraseOf(textId("Item", "EXP", item));
    if (text == nullptr || text->empty()) continue;
    text->markup("<br><wiki type=\"map_markers\" id=\"" + std::to_string(marker) + "\"></wiki>");
  }
}

void generateCompanions(World& w) {
  Rng rng = w.rng("companions");
  const Sizes& z = w.sizes;
  const auto materials = w.materialItems();

  for (int i = 0; i < z.otomoSeries; ++i) w.otomoSeries.push_back(1 + i);
  for (int i = 0; i < z.otomoWeapons; ++i) {
    OtomoGear g{88080384 + 1 + i, true, w.otomoSeries[i % w.otomoSeries.size()], i, i};
    w.otomoWeapons.push_back(g);
    w.texts.add(textId("OtomoWp", "NAME", g.id), Group::Data, TextKind::Name,
                Phrase()
                    .word(WordCat::Material, 1100 + g.series)
                    .word(WordCat::Weapon0, 10 + i / static_cast<int>(w.otomoSeries.size())));
    w.texts.add(textId("OtomoWp", "EXP", g.id), Group::Data, TextKind::Description, describe(w, rng));
  }
  for (int i = 0; i < z.otomoArmors; ++i) {
    OtomoGear g{88604672 + 1 + i, false, w.otomoSeries[(i / 2) % w.otomoSeries.size()], i, i};
    w.otomoArmors.push_back(g);
    w.texts.add(textId("OtomoAr", "NAME", g.id), Group::Data, TextKind::Name,
                Phrase()
                    .word(WordCat::Material, 1100 + g.series)
                    .word(armorCat(i % 2), 10 + i / (2 * static_cast<int>(w.otomoSeries.size()))));
    w.texts.add(textId("OtomoAr", "EXP", g.id), Group::Data, TextKind::Description, describe(w, rng));
  }
  // Most companion gear is crafted.
  for (const auto* list : {&w.otomoWeapons, &w.otomoArmors})
    for (const auto& g : *list)
      if (rng.chance(0.85)) {
        Recipe r = makeRecipe(w, rng, g.id, materials);
        r.equipCategory = g.weapon ? 0 : 1 + static_cast<int>(g.index % 2);
        w.otomoRecipes.push_back(r);
      }

  for (int i = 0; i < z.kinsects; ++i) {
    Kinsect k{1 + i, i, i};
    w.kinsects.push_back(k);
    w.texts.add(textId("Insect", "NAME", k.id), Group::Data, TextKind::Name,
                Phrase().word(WordCat::Beast, 600 + i).rank(1 + i % 3));
    Recipe r = makeRecipe(w, rng, k.id, materials);
    r.prevId = i > 0 && i % 3 != 0 ? k.id - 1 : 0;
    w.kinsectRecipes.push_back(r);
  }

  for (int i = 0; i < z.mealSkills; ++i) w.mealSkills.push_back(1 + i);
}
