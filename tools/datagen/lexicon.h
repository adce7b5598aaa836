// Invented words and the phrases built from them, rendered into every language of the data set.
//
// A phrase is language-neutral: word references (category and index), numbers and literal markup.
// Each language turns word k of a category into its own invented word (from that script's
// syllables), so one phrase gives a name or text in every language, and names built from the same
// words repeat across a series or a tree as real game names do.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

enum Lang : int {
  kChs,
  kCht,
  kEn,
  kJp,
  kKo,
  kIt,
  kEs,
  kFr,
  kRu,
  kDe,
  kPl,
  kPo,
  kAr,
  kEsEs,
  kEsLa,
  kLangCount
};

inline constexpr std::array<std::string_view, kLangCount> kLangCodes = {
    "chs", "cht", "en", "jp", "ko", "it", "es", "fr", "ru", "de", "pl", "po", "ar", "es-es", "es-la"};

// The five languages every table covers; the others hold subsets.
inline bool isCompleteLang(int lang) {
  return lang <= kKo;
}
int langFromCode(std::string_view code);  // -1 when unknown

enum class WordCat : std::uint16_t {
  Material,  // first part of item, weapon and armour names
  Thing,     // item nouns
  Beast,     // monster nouns
  Epithet,   // monster and series adjectives
  Virtue,    // skill nouns
  Quality,   // skill adjectives
  Jewel,     // decoration nouns
  Charm,     // talisman nouns
  Place,     // places and stages
  Person,    // people
  Common,    // words of descriptions
  Action,    // verbs of quest titles and objectives
  Armor0,    // armour part nouns, one category per part (0..4)
  Armor1,
  Armor2,
  Armor3,
  Armor4,
  Weapon0,  // weapon nouns, one category per weapon type (0..13)
  kCount = Weapon0 + 14,
};

inline WordCat armorCat(int part) {
  return static_cast<WordCat>(static_cast<int>(WordCat::Armor0) + part);
}
inline WordCat weaponCat(int type) {
  return static_cast<WordCat>(static_cast<int>(WordCat::Weapon0) + type);
}

struct Token {
  enum Kind : std::uint8_t { Word, Number, Rank, Markup, Stop, Comma };
  Kind kind;
  WordCat cat = WordCat::Common;
  std::int64_t value = 0;  // word index, number, or rank 1..
  std::string text;        // markup, written unchanged in every language
};

class Phrase {
 public:
  Phrase& word(WordCat cat, std::int64_t index);
  Phrase& number(std::int64_t n);
  Phrase& rank(int r);  // I, II, III ... after a name
  Phrase& markup(std::string text);
  Phrase& stop();
  Phrase& comma();
  Phrase& append(const Phrase& other);
  const std::vector<Token>& tokens() const { return tokens_; }
  bool empty() const { return tokens_.empty(); }

 private:
  std::vector<Token> tokens_;
};

class Lexicon {
 public:
  explicit Lexicon(std::uint64_t seed);
  ~Lexicon();
  Lexicon(const Lexicon&) = delete;
  Lexicon& operator=(const Lexicon&) = delete;

  const std::string& word(int lang, WordCat cat, std::int64_t index);
  std::string render(int lang, const Phrase& phrase);

 private:
  // `attempt` above 0 draws the word again, for an index whose first word is taken.
  std::string makeWord(int lang, WordCat cat, std::int64_t index, int attempt);
  std::string toTraditional(const std::string& text);

  std::uint64_t seed_;
  // words_[lang][cat][index]; empty string = not made yet.
  std::vector<std::vector<std::vector<std::string>>> words_;
  // used_[lang][cat]: the words made so far, each once.
  std::vector<std::vector<std::unordered_set<std::string>>> used_;
  struct Converter;
  std::unique_ptr<Converter> converter_;
};
