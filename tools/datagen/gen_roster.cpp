// Monster identities, people and facilities: the things other texts quote by tag.
#include <algorithm>
#include <cstdio>
#include <set>

#include "describe.h"
#include "world.h"

namespace {

constexpr std::int64_t kMonsterBase = 83886080;

std::string twoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
std::string fourDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04d", v);
  return buf;
}

}  // namespace

void generateRoster(World& w) {
  Rng rng = w.rng("roster");
  const Sizes& z = w.sizes;

  // Monster ids: 83886080 + 100 s + k, the size class follows from s.
  struct Pick {
    std::int64_t id;
    int cls;
  };
  std::vector<Pick> picks;
  std::set<std::int64_t> used;
  auto add = [&](std::int64_t id, int cls) {
    if (used.insert(id).second) picks.push_back({id, cls});
  };
  // Fixed large monsters: the redirected pair and one id below the base (still class 0).
  add(83902080, 0);
  add(83902130, 0);
  add(kMonsterBase - 80, 0);
  auto fill = [&](int count, int sLo, int sHi, int cls) {
    int made = 0;
    for (const auto& p : picks) made += p.cls == cls;
    while (made < count) {
      const std::int64_t s = rng.range(sLo, sHi);
      const std::int64_t k = rng.chance(0.15) ? rng.range(1, 3) : 0;
      const std::int64_t id = kMonsterBase + 100 * s + k;
      if (used.count(id)) continue;
      add(id, cls);
      ++made;
    }
  };
  fill(z.monLarge, 1, 150, 0);
  fill(z.monSmall, 1000, 4999, 1);
  fill(z.monEndemic, 5000, 5299, 2);
  fill(z.monFish, 5300, 5999, 3);
  std::sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) { return a.id < b.id; });

  std::vector<int> enumIds(picks.size());
  for (std::size_t i = 0; i < enumIds.size(); ++i) enumIds[i] = static_cast<int>(i + 1);
  rng.shuffle(enumIds);

  int wordIndex = 0;
  for (std::size_t i = 0; i < picks.size(); ++i) {
    Monster m;
    m.id = picks[i].id;
    m.sizeClass = picks[i].cls;
    m.enumId = enumIds[i];
    const std::int64_t rel = m.id - kMonsterBase;
    const int s = static_cast<int>(rel >= 0 ? rel / 100 : 0);
    const int k = static_cast<int>(rel >= 0 ? rel % 100 : 0);
    m.fullNameId =
        rel >= 0 ? "EM" + fourDigits(s) + "_" + twoDigits(k) : "EMX" + fourDigits(static_cast<int>(-rel));
    m.icon =
        rel >= 0 ? "em" + fourDigits(s) + "_" + twoDigits(k) : "emx" + fourDigits(static_cast<int>(-rel));
    m.baseHp = m.sizeClass == 0 ? static_cast<int>(rng.range(40, 400)) * 100 : 0;
    m.dlc = rng.chance(0.1) ? 1 : 0;
    m.species = m.sizeClass == 2 ? 0 : m.sizeClass == 3 ? 2 : static_cast<int>(rng.range(1, 15));
    m.epithetWord = static_cast<int>(rng.range(0, 299));
    m.beastWord = wordIndex++;
    w.monsters.push_back(std::move(m));
  }

  // People: the fixed ones quoted by the program, the barter traders 1..8, and others.
  w.npcIds = {31940, 11440511, 1818231936, 39334536, 1235736192};
  for (int i = 1; i <= 8; ++i) w.npcIds.push_back(i);
  const int extra = w.sizeClass == SizeClass::Small ? 6 : 40;
  for (int i = 0; i < extra; ++i) {
    std::int64_t id = rng.range(100, 2000000000);
    if (rng.chance(0.3)) id = -id;
    w.npcIds.push_back(id);
  }
  for (std::size_t i = 0; i < w.npcIds.size(); ++i) {
    Phrase name;
    // A few names quote a place: a two-level reference chain under descriptions that quote them.
    if (i % 7 == 3) name.markup("<LOC " + placeKeys()[i % placeKeys().size()] + ">");
    name.word(WordCat::Person, static_cast<std::int64_t>(i));
    w.texts.add(personKey(w.npcIds[i]), Group::Story, TextKind::Name, std::move(name));
  }

  // Facilities: names and captions; captions quote a person (three levels at most).
  for (std::size_t i = 0; i < std::size(kFacilityIds); ++i) {
    const std::int64_t id = kFacilityIds[i];
    w.texts.add(
        facilityKey(id), Group::Data, TextKind::Name,
        Phrase().word(WordCat::Place, 400 + static_cast<std::int64_t>(i)).word(WordCat::Thing, 900 + i));
    Phrase caption = describe(w, rng, {.minWords = 6, .maxWords = 10, .tagChance = 0});
    caption.markup("<REF " + personKey(w.npcIds[i % w.npcIds.size()]) + ">").stop();
    w.texts.add(textId("Facility", "EXP", id), Group::Data, TextKind::Description, std::move(caption));
  }
}
