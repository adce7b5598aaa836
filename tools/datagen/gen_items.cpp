// Items (materials, consumables, ammunition) and item recipes.
#include <algorithm>
#include <set>

#include "describe.h"
#include "gamedata_ids.h"
#include "world.h"

namespace {
constexpr std::int64_t kItemBase = 67108864;
}

void generateItems(World& w) {
  Rng rng = w.rng("items");
  const Sizes& z = w.sizes;

  std::set<std::int64_t> ids;
  for (std::int64_t id : kFixedItems) ids.insert(id);
  for (std::int64_t id : kAmmoItems) ids.insert(id);
  for (int i = 0; i < kFurtherAmmo; ++i) ids.insert(kFurtherAmmoBase + i);
  // Tops up with kItemBase + 1, + 2 and so on until the set holds z.items ids. Numbers already
  // present add nothing, so the count runs past them. If the fixed ids alone exceed z.items,
  // nothing is added.
  for (std::int64_t n = 1; static_cast<int>(ids.size()) < z.items; ++n) ids.insert(kItemBase + n);

  std::set<std::int64_t> ammo(std::begin(kAmmoItems), std::end(kAmmoItems));
  for (int i = 0; i < kFurtherAmmo; ++i) ammo.insert(kFurtherAmmoBase + i);
  // w.ammoItems keeps table order: the twenty kinds first, then the further ammunition.
  w.ammoItems.assign(std::begin(kAmmoItems), std::end(kAmmoItems));
  for (int i = 0; i < kFurtherAmmo; ++i) w.ammoItems.push_back(kFurtherAmmoBase + i);

  int thing = 0;
  int ammoCount = 0;
  // std::set iterates in ascending order, so items are generated in id order, not in the order of
  // the lists above.
  for (std::int64_t id : ids) {
    Item it;
    it.id = id;
    it.ammo = ammo.count(id) != 0;
    it.textType = it.ammo ? 7 : static_cast<int>(rng.range(1, 13));
    it.rarity = static_cast<int>(rng.weighted({4, 12, 14, 14, 12, 10, 8, 6, 4, 2}));
    it.iconType = rng.chance(0.2) ? 0 : static_cast<int>(rng.range(1, 120));
    it.equipIcon = static_cast<int>(rng.range(1, 40));
    it.iconColor = static_cast<int>(rng.range(0, 31));
    it.materialWord = static_cast<int>(rng.range(0, 199));
    // Non-ammunition items take consecutive thing words. The ammunition value set here is replaced
    // just below.
    it.thingWord = it.ammo ? 950 + static_cast<int>(w.items.size() % 20) : thing++;
    it.rank = rng.chance(0.3) ? static_cast<int>(rng.range(1, 3)) : 0;
    if (it.ammo) {
      // Ammunition is named by its kind and a level 1 to 3: three levels to a kind, so no two
      // share a name.
      it.thingWord = 5000 + ammoCount / 3;
      it.rank = ammoCount % 3;
      ++ammoCount;
    }
    w.items.push_back(it);
    if (!it.ammo) w.materialIds.push_back(it.id);
  }

  // Texts; a few fixed items carry the deliberate tag cases the localisation code must handle.
  const std::string firstMonster = w.monsters.front().fullNameId;
  for (const auto& it : w.items) {
    Phrase name;
    if (!it.ammo) name.word(WordCat::Material, it.materialWord);
    name.word(WordCat::Thing, it.thingWord);
    if (it.ammo)
      name.number(it.rank + 1);
    else if (it.rank)
      name.rank(it.rank);
    w.texts.add(textId("Item", "NAME", it.id), Group::Data, TextKind::Name, std::move(name));
    const std::string exp = textId("Item", "EXP", it.id);
    // These two ids skip describe, so the rng draws for every later item shift compared with a run
    // that describes them.
    if (it.id == 67109003 || it.id == 67109004) {
      w.texts.addAbsent(exp);  // shown as empty text
      continue;
    }
    Phrase text = describe(w, rng, {.minWords = 6, .maxWords = 14, .htmlChance = 0.1, .percentChance = 0.02});
    // Fixed ids get markup appended after their random description: a lower-case ref tag, an EMID
    // code not built from a monster, a monster EMID with an extra argument, a mixed-case Emid tag,
    // and escaped versus bare percent signs.
    if (it.id == 67108867)
      text.markup("<ref " + personKey(w.npcIds[0]) + ">").word(WordCat::Common, 1).stop();
    if (it.id == 67108951) text.markup("<EMID EM9999_99>").word(WordCat::Common, 2).stop();
    if (it.id == 67108952) text.markup(emidTag(firstMonster, "ZZ")).word(WordCat::Common, 3).stop();
    if (it.id == 67108961) text.markup("<Emid " + firstMonster + ">").word(WordCat::Common, 4).stop();
    if (it.id == 67109018) text.number(30).markup("%%").word(WordCat::Common, 5).number(5).markup("%");
    w.texts.add(exp, Group::Data, TextKind::Description, std::move(text));
  }

  // Recipes: a product from two inputs; the first one names its product among its inputs.
  const auto& materials = w.materialItems();
  // One recipe per ten items, but never fewer than four; for example, 300 items give 30 recipes.
  const int recipes = std::max(4, z.items / 10);
  for (int i = 0; i < recipes; ++i) {
    ItemRecipe r;
    r.id = 1 + i;
    r.product = rng.pick(materials);
    r.inputs = {rng.pick(materials), rng.pick(materials)};
    // Recipe 1 lists its own product as its second input.
    if (i == 0) r.inputs[1] = r.product;
    // Two different inputs: a repeat becomes the next material.
    if (r.inputs[0] == r.inputs[1]) {
      const auto at = std::find(materials.begin(), materials.end(), r.inputs[0]) - materials.begin();
      // The first input moves to the next material in list order, wrapping to the start. This
      // keeps recipe 1's product as its second input.
      r.inputs[0] = materials[static_cast<std::size_t>(at + 1) % materials.size()];
    }
    r.num = static_cast<int>(rng.range(1, 5));
    w.itemRecipes.push_back(r);
  }
}
