// Every text id of the data set with its texts, and the localisation groups they are written to.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexicon.h"

// Localisation table groups: the first three are interface tables (they follow the application
// language), the last two carry game texts (they follow the data language).
enum class Group : std::uint8_t { Ui, RefStatus, RefEquipment, Data, Story };
inline constexpr std::array<std::string_view, 5> kGroupNames = {"ui", "refstatus", "refequipment", "data",
                                                                "story"};
inline bool isInterfaceGroup(Group g) {
  return g == Group::Ui || g == Group::RefStatus || g == Group::RefEquipment;
}

// How a text is kept in the subset languages: names always, descriptions and interface keys only
// partly (the rest shows the English fallback).
enum class TextKind : std::uint8_t { Name, Description };

struct TextEntry {
  std::string key;
  Group group;
  TextKind kind;
  Phrase phrase;
  // Texts given literally (developer-kept interface keys); empty entries fall back to the phrase
  // when there is one, otherwise the language has no text for the key.
  std::vector<std::string> literal;
};

class TextStore {
 public:
  explicit TextStore(std::uint64_t seed) : seed_(seed) {}

  // Adds a key (a key added twice keeps its first text and group).
  void add(const std::string& key, Group group, TextKind kind, Phrase phrase);
  void addLiteral(const std::string& key, Group group, std::vector<std::string> perLang);
  bool has(std::string_view key) const { return index_.count(std::string(key)) != 0; }
  // The generated text of a key, to add to; null for a key without one.
  Phrase* phraseOf(std::string_view key);
  // Ids referred to by cells but deliberately given no text in any table.
  void addAbsent(const std::string& key) { absent_.push_back(key); }
  const std::vector<std::string>& absentKeys() const { return absent_; }

  // Whether a language's table holds the key (decided per key, independent of generation order).
  bool present(const TextEntry& entry, int lang) const;
  std::string text(Lexicon& lexicon, const TextEntry& entry, int lang) const;

  const std::vector<TextEntry>& entries() const { return entries_; }

 private:
  std::uint64_t seed_;
  std::vector<TextEntry> entries_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::string> absent_;
};

// "<Kind>_<PART>_<signed id>" with a negative id written as "m" and its absolute value.
std::string signedId(std::int64_t id);
std::string textId(std::string_view kind, std::string_view part, std::int64_t id);
