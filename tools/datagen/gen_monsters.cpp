// Monster texts, parts, hitzones, actions, ailment presets and rewards.
#include <algorithm>
#include <set>

#include "describe.h"
#include "gamedata_ids.h"
#include "world.h"

namespace {

// Signed part kinds (the game's own enumeration values).
constexpr std::int64_t kPartKinds[] = {1,          2,         3,         4,          5,           6,
                                       -912453888, 701318144, -63176944, 1342197504, -1559832064, 287061344};

// Adds twelve texts per monster: six names and six descriptions. The names use the beast word plus
// an epithet word offset by 1000 to 5000 for each variant, and no epithet for the plain name. The
// descriptions are drawn from the shared rng in this fixed order.
void monsterTexts(World& w, Rng& rng, const Monster& m) {
  auto name = [&](int epithetOffset) {
    Phrase p;
    // A negative offset means no epithet word.
    if (epithetOffset >= 0) p.word(WordCat::Epithet, m.epithetWord + epithetOffset);
    return p.word(WordCat::Beast, m.beastWord);
  };
  auto& t = w.texts;
  t.add(textId("Enemy", "NAME", m.id), Group::Data, TextKind::Name, name(-1));
  t.add(textId("EnemyLegend", "NAME", m.id), Group::Data, TextKind::Name, name(1000));
  t.add(textId("EnemyKing", "NAME", m.id), Group::Data, TextKind::Name, name(2000));
  t.add(textId("EnemyFrenzy", "NAME", m.id), Group::Data, TextKind::Name, name(3000));
  t.add(textId("Enemy", "EXP", m.id), Group::Data, TextKind::Description, describe(w, rng, {.sentences = 2}));
  t.add(textId("EnemyFeat", "EXP", m.id), Group::Data, TextKind::Description, describe(w, rng));
  t.add(textId("EnemyTips", "EXP", m.id), Group::Data, TextKind::Description, describe(w, rng));
  t.add(textId("EnemyMemo", "EXP", m.id), Group::Data, TextKind::Description, describe(w, rng));
  t.add(textId("EnemyFirst", "EXP", m.id), Group::Data, TextKind::Description, describe(w, rng));
  t.add(textId("EnemyExtra", "NAME", m.id), Group::Data, TextKind::Name, name(4000));
  t.add(textId("EnemyBoss", "EXP", m.id), Group::Data, TextKind::Description, describe(w, rng));
  t.add(textId("EnemyJp", "NAME", m.id), Group::Data, TextKind::Name, name(5000));
}

}  // namespace

void generateMonsters(World& w) {
  Rng rng = w.rng("monsters");
  const bool small = w.sizeClass == SizeClass::Small;
  const auto materials = w.materialItems();

  // These counters run across all monsters, so meat, part, reward and break ids are unique and
  // consecutive over the whole set.
  std::int64_t nextMeat = 1, nextPart = 1, nextReward = 1, nextBreak = 1;
  std::set<std::int64_t> partKindsUsed;
  bool noneAtEitherRank = false;
  for (std::size_t mi = 0; mi < w.monsters.size(); ++mi) {
    Monster& m = w.monsters[mi];
    monsterTexts(w, rng, m);
    // sizeClass 0 counts as large. Other monsters get only one or two meats and parts.
    const bool large = m.sizeClass == 0;

    const int meats = large ? static_cast<int>(rng.range(4, 8)) : static_cast<int>(rng.range(1, 2));
    for (int k = 0; k < meats; ++k) {
      w.meats.push_back({nextMeat, m.id});
      m.meatIds.push_back(nextMeat++);
    }
    const int parts = large ? static_cast<int>(rng.range(4, 8)) : static_cast<int>(rng.range(1, 2));
    std::vector<std::int64_t> kinds;
    for (int k = 0; k < parts; ++k) {
      MonsterPart p;
      p.id = nextPart++;
      p.monster = m.id;
      // Part kinds rotate through the list with a per-monster offset. For example, monster 2's
      // first part takes the third kind, and the index wraps after twelve.
      p.partsType = kPartKinds[(k + mi) % std::size(kPartKinds)];
      partKindsUsed.insert(p.partsType);
      kinds.push_back(p.partsType);
      // The first meat slot is always filled from this monster's meats. Each other slot is 0
      // unless its draw succeeds, and repeats are possible.
      auto meat = [&] { return m.meatIds[rng.index(m.meatIds.size())]; };
      p.meats = {meat(), rng.chance(0.4) ? meat() : 0, rng.chance(0.3) ? meat() : 0,
                 rng.chance(0.3) ? meat() : 0};
      m.partIds.push_back(p.id);
      w.monsterParts.push_back(p);
      // Only parts whose id leaves remainder 2 when divided by 5 get a UI name text, for example
      // ids 2, 7 and 12.
      if (p.id % 5 == 2)
        w.texts.add("loc_qyrn_mon_part_" + std::to_string(p.id), Group::Ui, TextKind::Name,
                    Phrase().word(WordCat::Thing, 1200 + p.id % 40).word(WordCat::Beast, m.beastWord));
    }

    // Part-break reward tables of large monsters.
    if (large) {
      const int tables = static_cast<int>(rng.range(2, 3));
      for (int k = 0; k < tables; ++k) {
        const int index = static_cast<int>(k + 1);
        m.breakIndexes.push_back(index);
        // Each break table takes a part kind of this monster, wrapping around when there are fewer
        // parts than tables.
        w.partBreakRewards.push_back({nextBreak++, m.id, index, kinds[k % kinds.size()]});
      }
    }

    // Rewards in runs of sources; source 10 follows the source it belongs to; one source comes
    // back in a second run; some monsters have high-rank rewards only; one small one none at all.
    if (!large && !noneAtEitherRank && m.sizeClass == 1) {
      // The flag is set once, so only the first such monster is skipped. Its highOnly draw and
      // reward draws are skipped too.
      noneAtEitherRank = true;
      continue;
    }
    // About 15% of monsters get no low-rank item: itemLr stays 0.
    const bool highOnly = rng.chance(0.15);
    std::vector<std::int64_t> runs;
    if (large) {
      // The fixed sources come first in this order. Optional sources are then appended in a fixed
      // order, each by its own draw.
      runs = {2, 3, 4, 6, 7, 10, 8};
      if (rng.chance(0.4)) runs.push_back(911862272);
      if (rng.chance(0.3)) runs.push_back(906321792);
      if (rng.chance(0.3)) runs.push_back(-2122632576);
      if (rng.chance(0.3)) runs.push_back(-1024798784);
      if (rng.chance(0.3)) runs.push_back(810441920);
      if (rng.chance(0.3)) runs.push_back(5);
      if (rng.chance(0.3)) runs.push_back(-275464864);
      if (rng.chance(0.3)) runs.push_back(-468628128);
      if (rng.chance(0.5)) runs.push_back(4);  // the drop source again, in a second run
    } else {
      runs = {2, 4};
    }
    for (std::int64_t source : runs) {
      // Source 7 gets exactly one row per break table, so partsIndex below lines up with
      // breakIndexes. Every other source gets one to three rows.
      const int rows =
          source == 7 ? static_cast<int>(m.breakIndexes.size()) : static_cast<int>(rng.range(1, 3));
      for (int k = 0; k < rows; ++k) {
        RewardRow r;
        r.id = nextReward++;
        r.monster = m.id;
        r.source = source;
        // Sources 5 and -275464864 always give kSpecialMaterialItem.
        const bool special = source == 5 || source == -275464864;
        const std::int64_t item = special ? kSpecialMaterialItem : rng.pick(materials);
        r.itemLr = highOnly ? 0 : item;
        const int hr = static_cast<int>(rng.range(1, 2));
        // The first high-rank item is the same as the drawn item; a second one may follow.
        for (int h = 0; h < hr; ++h) r.itemsHr.push_back(h == 0 ? item : rng.pick(materials));
        // About one row in twenty has its high-rank list replaced by a single 0.
        if (rng.chance(0.05)) r.itemsHr = {0};
        r.partsIndex = source == 7 ? static_cast<int>(m.breakIndexes[k]) : 0;
        w.rewards.push_back(r);
      }
    }
  }
  // partKindsUsed is a set, so each kind gets one text, in ascending numeric order.
  for (std::int64_t kind : partKindsUsed) {
    // One noun per part kind: its place in the game's enumeration.
    const auto at = std::find(std::begin(kPartKinds), std::end(kPartKinds), kind) - std::begin(kPartKinds);
    w.texts.add("EnemyPartsTypeName_" + signedId(kind), Group::Data, TextKind::Name,
                Phrase().word(WordCat::Thing, 1300 + at));
  }

  // Ailment presets are plain ids 1..n: 12 for the small size class, 80 otherwise.
  const int presets = small ? 12 : 80;
  for (int i = 0; i < presets; ++i) w.badconditionPresets.push_back(1 + i);
}
