/*
 * Builds random description phrases from common words, with an optional reference tag, one HTML
 * element and a percentage, and also builds the tags themselves. describe takes every choice from
 * the caller's Rng in a fixed order, so the same Rng state and world give the same phrase.
 * randomTag and htmlElement pick their targets from the World's people, monsters, skills, items
 * and weapons, or from the fixed place and facility keys.
 */
#include "describe.h"

#include "world.h"

// Built once on the first call and returned by reference afterwards.
const std::vector<std::string>& placeKeys() {
  static const std::vector<std::string> keys = {
      "RefEnvironment_0000_0000", "RefEnvironment_0000_0001", "RefEnvironment_0000_0002",
      "RefEnvironment_0000_0003", "RefEnvironment_0000_0004", "RefEnvironment_0000_0005",
      "RefEnvironment_0001_0000", "RefEnvironment_0001_0001", "RefEnvironment_0001_0002",
      "RefEnvironment_0001_0003", "RefEnvironment_0001_0004", "RefEnvironment_0004_0000",
      "RefEnvironment_0004_0002", "RefEnvironment_0004_0003", "RefEnvironment_0004_0004",
      "RefEnvironment_9999_0000", "RefEnvironment_9999_0001", "RefEnvironment_9999_0003",
      "RefEnvironment_9999_0004"};
  return keys;
}

std::string personKey(std::int64_t npcId) {
  return textId("NpcName", "NN", npcId);
}
std::string facilityKey(std::int64_t facilityId) {
  return textId("Facility", "NAME", facilityId);
}

std::string emidTag(const std::string& fullNameId, const char* option) {
  std::string tag = "<EMID " + fullNameId;
  if (option) {
    tag += ' ';
    tag += option;
  }
  return tag + ">";
}

std::string randomTag(World& w, Rng& rng) {
  // Weights 3:2:1:3:1 over a person REF, a place LOC, a facility REF, an EMID and an EMIDJP tag.
  switch (rng.weighted({3, 2, 1, 3, 1})) {
    case 0:
      return "<REF " + personKey(rng.pick(w.npcIds)) + ">";
    case 1:
      return "<LOC " + rng.pick(placeKeys()) + ">";
    case 2:
      return "<REF " + facilityKey(rng.pick(kFacilityIds)) + ">";
    case 3: {
      // The two null entries give a bare "<EMID id>" tag.
      static const char* const options[] = {nullptr, nullptr, "LE", "LK", "FR", "EX"};
      return emidTag(w.monsters[rng.index(w.monsters.size())].fullNameId, rng.pick(options));
    }
    default:
      return "<EMIDJP " + w.monsters[rng.index(w.monsters.size())].fullNameId + ">";
  }
}

namespace {

std::string htmlElement(World& w, Rng& rng) {
  static const char* const colors[] = {"#C04040", "#3070B0", "#40A060", "#B08020", "#8050A0"};
  // Weights 1:2:2:2:3 over p, br, b, span and a wiki link.
  switch (rng.weighted({1, 2, 2, 2, 3})) {
    case 0:
      return "<p>";
    case 1:
      return "<br>";
    case 2:
      return "<b>";
    case 3:
      return std::string("<span style=\"color:") + rng.pick(colors) + "\">";
    default: {
      // Links to entries of existing tables only.
      std::vector<std::pair<const char*, std::int64_t>> targets;
      if (!w.monsters.empty()) targets.push_back({"monsters", w.monsters[rng.index(w.monsters.size())].id});
      if (!w.skills.empty()) targets.push_back({"skillcommondata", w.skills[rng.index(w.skills.size())].id});
      if (!w.items.empty()) targets.push_back({"itemdata", w.items[rng.index(w.items.size())].id});
      const auto weaponIds = w.allWeaponIds();
      if (!weaponIds.empty()) targets.push_back({"weapons", rng.pick(weaponIds)});
      const auto& t = targets[rng.index(targets.size())];
      return std::string("<wiki type=\"") + t.first + "\" id=\"" + std::to_string(t.second) + "\"></wiki>";
    }
  }
}

}  // namespace

Phrase describe(World& w, Rng& rng, const DescribeOptions& o) {
  Phrase p;
  // All three decisions are drawn before any word, so the words drawn later cannot change them.
  const bool tagged = rng.chance(o.tagChance);
  const bool html = rng.chance(o.htmlChance);
  const bool percent = rng.chance(o.percentChance);
  for (int s = 0; s < o.sentences; ++s) {
    const int n = static_cast<int>(rng.range(o.minWords, o.maxWords));
    // Only the first sentence can carry a tag, placed before the word at a randomly chosen
    // position.
    const int tagAt = tagged && s == 0 ? static_cast<int>(rng.range(0, n - 1)) : -1;
    for (int i = 0; i < n; ++i) {
      if (i == tagAt) p.markup(randomTag(w, rng));
      p.word(WordCat::Common, rng.range(0, 599));
      // A comma follows the middle word of sentences longer than six words: with n = 8 it comes
      // after word index 4, and never after the last word.
      if (i + 1 < n && n > 6 && i == n / 2) p.comma();
    }
    p.stop();
    // Sentences are joined with <br> markup, with none after the last.
    if (s + 1 < o.sentences) p.markup("<br>");
  }
  if (html) {
    std::string element = htmlElement(w, rng);
    // b, span and p wrap one further word and close their tag; br and wiki links are appended
    // alone.
    if (element == "<b>") {
      p.markup("<b>").word(WordCat::Common, rng.range(0, 599)).markup("</b>");
    } else if (element.rfind("<span", 0) == 0) {
      p.markup(element).word(WordCat::Common, rng.range(0, 599)).markup("</span>");
    } else if (element == "<p>") {
      p.markup("<p>").word(WordCat::Common, rng.range(0, 599)).stop().markup("</p>");
    } else {
      p.markup(element);
    }
  }
  if (percent) {
    // An even chance picks "%%" or a single "%" after the number.
    if (rng.chance(0.5))
      p.number(rng.range(5, 95)).markup("%%");
    else
      p.number(rng.range(5, 95)).markup("%");
  }
  return p;
}
