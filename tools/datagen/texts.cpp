/*
 * Builds text ids and keeps the texts in a TextStore. Entries stay in insertion order, and index_
 * maps each key to its position. present decides per language and key whether a table holds the
 * text, and text renders the literal text if one is set and otherwise the phrase through the
 * lexicon.
 */
#include "texts.h"

#include "rng.h"

std::string signedId(std::int64_t id) {
  if (id < 0) return std::string(1, 'm').append(std::to_string(-id));
  return std::to_string(id);
}

std::string textId(std::string_view kind, std::string_view part, std::int64_t id) {
  std::string out(kind);
  out += '_';
  out += part;
  out += '_';
  out += signedId(id);
  return out;
}

void TextStore::add(const std::string& key, Group group, TextKind kind, Phrase phrase) {
  // A repeated key is ignored, so the first phrase, group and kind stay.
  if (index_.count(key)) return;
  index_.emplace(key, entries_.size());
  entries_.push_back({key, group, kind, std::move(phrase), {}});
}

Phrase* TextStore::phraseOf(std::string_view key) {
  const auto it = index_.find(std::string(key));
  return it == index_.end() ? nullptr : &entries_[it->second].phrase;
}

void TextStore::addLiteral(const std::string& key, Group group, std::vector<std::string> perLang) {
  // Resizing to kLangCount lets present and text index literal by any language without a bounds
  // check.
  perLang.resize(kLangCount);
  auto it = index_.find(key);
  if (it != index_.end()) {
    // A developer-kept text replaces a generated one for the languages it gives.
    auto& entry = entries_[it->second];
    entry.literal = std::move(perLang);
    return;
  }
  index_.emplace(key, entries_.size());
  entries_.push_back({key, group, TextKind::Description, Phrase(), std::move(perLang)});
}

bool TextStore::present(const TextEntry& entry, int lang) const {
  if (!entry.literal.empty() && !entry.literal[lang].empty()) return true;
  if (entry.phrase.empty()) return false;
  // After literals and empty phrases, complete languages keep every key. Interface keys are then
  // kept at a stable 50% per language and key, names always, and other descriptions at 60%.
  if (isCompleteLang(lang)) return true;
  if (isInterfaceGroup(entry.group)) return stableFraction(seed_, kLangCodes[lang], entry.key) < 0.5;
  if (entry.kind == TextKind::Name) return true;
  return stableFraction(seed_, kLangCodes[lang], entry.key) < 0.6;
}

std::string TextStore::text(Lexicon& lexicon, const TextEntry& entry, int lang) const {
  if (!entry.literal.empty() && !entry.literal[lang].empty()) return entry.literal[lang];
  return lexicon.render(lang, entry.phrase);
}
