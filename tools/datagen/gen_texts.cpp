// Fixed keys, composed keys, interface keys and the texts of the small tables.
#include <sstream>
#include <stdexcept>

#include "describe.h"
#include "embedded.h"
#include "gamedata_ids.h"
#include "world.h"

namespace {

// Every tab ends a cell and empty cells are kept: "a\t\tb" gives "a", "" and "b", and a line
// without tabs gives one cell.
std::vector<std::string> splitTabs(std::string_view line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    out.emplace_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return out;
}

// Calls f for each line that is not empty and does not start with '#', after dropping a trailing
// '\r'. A last line without a newline is still passed.
template <class F>
void forEachLine(std::string_view text, F&& f) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line[0] != '#') f(line);
    start = end + 1;
  }
}

// A group's position in kGroupNames is its Group value; a name not in the list stops generation
// with an error.
Group groupByName(const std::string& name) {
  for (std::size_t i = 0; i < kGroupNames.size(); ++i)
    if (kGroupNames[i] == name) return static_cast<Group>(i);
  throw std::runtime_error("fixed_keys.txt: unknown group " + name);
}

// A plausible text for a fixed key, chosen by what the key names.
Phrase fixedKeyPhrase(const std::string& key, std::int64_t n) {
  Phrase p;
  // The prefix tests run in order, so a key matching several takes the first. n shifts the word
  // index, so keys of one kind still get different words.
  if (key.rfind("RefEnvironment_", 0) == 0) return p.word(WordCat::Place, 1000 + n);
  if (key.rfind("Item_IT_", 0) == 0) return p.word(WordCat::Thing, 1500 + n);
  if (key.find("_EXP_") != std::string::npos || key.rfind("Tips_EXP", 0) == 0)
    return p.word(WordCat::Common, 700 + n)
        .word(WordCat::Common, 800 + n)
        .word(WordCat::Common, 900 + n)
        .stop();
  return p.word(WordCat::Quality, 300 + n).word(WordCat::Thing, 1600 + n);
}

}  // namespace

// Reads w.melodies, w.mealSkills, w.skills and w.sizes, so those generators must run first.
void generateFixedTexts(World& w) {
  Rng rng = w.rng("texts");
  auto& t = w.texts;

  // Counts fixed keys in file order; each key's number feeds fixedKeyPhrase.
  std::int64_t n = 0;
  forEachLine(embeddedFixedKeys(), [&](std::string_view line) {
    const auto cells = splitTabs(line);
    // Column 0 is the key and column 1 the group name; any further cells are ignored.
    if (cells.size() < 2) throw std::runtime_error("fixed_keys.txt: a line without group");
    t.add(cells[0], groupByName(cells[1]), TextKind::Name, fixedKeyPhrase(cells[0], n++));
  });

  // Composed keys the program builds from values the data uses.
  for (int s = 1; s <= 15; ++s)
    t.add("EnemySpeciesName_" + std::to_string(s), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Beast, 1700 + s));
  for (const auto& m : w.melodies)
    t.add("MusicSkillDataText_Wp05_" + std::to_string(m.id), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Quality, 400 + m.id).word(WordCat::Virtue, 400 + m.id));
  for (int i = 1; i <= 6; ++i)
    t.add(std::string("HibikiDataText_Wp05_").append(std::to_string(i)), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Virtue, 500 + i).word(WordCat::Thing, 1750 + i));
  for (int i = 1; i <= 11; ++i)
    t.add("HighFreqDataText_Wp05_" + std::to_string(i), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Quality, 520 + i).word(WordCat::Thing, 1770 + i));
  for (std::size_t k = 0; k < std::size(kArtianPartKinds); ++k)
    t.add("ArtianParts_NAME_" + signedId(kArtianPartKinds[k]), Group::Data, TextKind::Name,
          Phrase()
              .word(WordCat::Material, 1800 + static_cast<std::int64_t>(k))
              .word(WordCat::Thing, 1800 + static_cast<std::int64_t>(k)));
  for (int i = 0; i <= 12; ++i) {
    char key[32];
    // Zero-padded keys RefItem_0017_00 through RefItem_0017_12.
    std::snprintf(key, sizeof key, "RefItem_0017_%02d", i);
    t.add(key, Group::Data, TextKind::Name, Phrase().word(WordCat::Thing, 1850 + i));
  }
  t.add("RefItem_0017_120_1", Group::Data, TextKind::Name,
        Phrase().word(WordCat::Jewel, 20).word(WordCat::Thing, 1870));
  t.add("RefItem_0017_120_2", Group::Data, TextKind::Name,
        Phrase().word(WordCat::Jewel, 21).word(WordCat::Thing, 1871));

  // Medals, title words, meal skills.
  for (int i = 0; i < w.sizes.medals; ++i) {
    t.add(textId("Medal", "NAME", 1 + i), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Quality, 600 + i).word(WordCat::Charm, 100 + i));
    t.add(textId("Medal", "EXP", 1 + i), Group::Data, TextKind::Description, describe(w, rng));
  }
  for (int i = 0; i < w.sizes.titleWords; ++i) {
    t.add(textId("Title", "NAME", 1 + i), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Epithet, 6000 + i));
    t.add(textId("Title", "EXP", 1 + i), Group::Data, TextKind::Description,
          describe(w, rng, {.maxWords = 7}));
  }
  for (std::size_t i = 0; i < w.mealSkills.size(); ++i) {
    const std::int64_t id = w.mealSkills[i];
    t.add(textId("MealSkill", "NAME", id), Group::Data, TextKind::Name,
          Phrase().word(WordCat::Quality, 700 + id).word(WordCat::Virtue, 700 + id));
    // Meal skills at positions 5, 12, 19 ... take a FoodNote description key. Those at positions
    // 0, 3, 6 ... also get an interface extension text.
    t.add(textId(i % 7 == 5 ? "FoodNote" : "MealSkill", "EXP", id), Group::Data, TextKind::Description,
          describe(w, rng, {.maxWords = 8}));
    if (i % 3 == 0)
      t.add("loc_qyrn_mealskill_ext_" + std::to_string(id), Group::Ui, TextKind::Description,
            describe(w, rng));
  }

  // Interface keys the generator always writes.
  for (int l = 0; l < kLangCount; ++l)
    t.add("loc_lang_" + std::string(kLangCodes[l]), Group::Ui, TextKind::Name,
          Phrase().word(WordCat::Place, 3000 + l));
  // The Japanese key is added on its own, using the place word of kJp.
  t.add("loc_lang_ja", Group::Ui, TextKind::Name, Phrase().word(WordCat::Place, 3000 + kJp));
  // Only skills at even positions in w.skills get an extension text.
  for (std::size_t i = 0; i < w.skills.size(); ++i)
    if (i % 2 == 0)
      t.add("loc_qyrn_skill_ext_" + std::to_string(w.skills[i].id), Group::Ui, TextKind::Description,
            describe(w, rng, {.tagChance = 0}));
  // These are the two weapon skills from fixedSkills; the text quotes the skill's name key through
  // a LOC tag.
  for (std::int64_t skill : {16777362, 16777407})
    t.add("loc_qyrn_" + std::to_string(skill) + "_buildup", Group::Ui, TextKind::Description,
          Phrase().markup("<LOC " + textId("Skill", "NAME", skill) + ">").word(WordCat::Common, 42));

  // Developer-kept interface texts: key, then the languages of the header line.
  std::vector<int> columns;
  forEachLine(embeddedUiKeys(), [&](std::string_view line) {
    const auto cells = splitTabs(line);
    // The header row must come before any text rows. Until it does, columns is empty and rows keep
    // no texts; a second header appends more columns.
    if (cells[0] == "key") {
      for (std::size_t c = 1; c < cells.size(); ++c) {
        const int lang = langFromCode(cells[c]);
        if (lang < 0) throw std::runtime_error("ui_keys.tsv: unknown language " + cells[c]);
        columns.push_back(lang);
      }
      return;
    }
    std::vector<std::string> perLang(kLangCount);
    // Cells beyond the header's columns are dropped, and languages without a cell keep an empty
    // text.
    for (std::size_t c = 1; c < cells.size() && c - 1 < columns.size(); ++c) {
      // A line of the file holds one row: "\n" in a text stands for a line break.
      const std::string& cell = cells[c];
      std::string text;
      for (std::size_t i = 0; i < cell.size(); ++i) {
        // Only a backslash followed by 'n' becomes a line break: "a\nb" gives three characters,
        // and a lone trailing backslash is kept.
        const bool lineBreak = cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n';
        text += lineBreak ? '\n' : cell[i];
        if (lineBreak) ++i;
      }
      perLang[columns[c - 1]] = std::move(text);
    }
    t.addLiteral(cells[0], Group::Ui, std::move(perLang));
  });
}
