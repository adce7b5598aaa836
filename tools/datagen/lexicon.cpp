/*
 * Lexicon invents a word in each language for each category and index, on first request. Each word
 * is drawn from a generator seeded by the lexicon seed and a label of language, category, index
 * and attempt, so the result does not depend on call order. Each word is cached in words_ and
 * recorded in used_, so two indices of one category in one language get different words where
 * possible. Traditional Chinese words are not drawn; they come from converting the simplified word
 * with OpenCC. Phrase collects language-neutral tokens, and render turns them into text with each
 * language's spacing and punctuation.
 */
#include "lexicon.h"

#include <opencc.h>

#include <stdexcept>

#include "rng.h"

namespace {

// Split UTF-8 text into its code points, each kept as its UTF-8 bytes.
std::vector<std::string> codePoints(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: below 0x80 is one byte, below 0xE0 two, below 0xF0
    // three, otherwise four. For example, "山" starts with 0xE5 and takes three bytes.
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    out.emplace_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// The function keeps the first occurrence of each string, in its original order. Order matters
// because words pick characters by position.
std::vector<std::string> dedupe(std::vector<std::string> items) {
  std::vector<std::string> out;
  for (auto& s : items) {
    bool seen = false;
    for (const auto& o : out) seen = seen || o == s;
    if (!seen) out.push_back(std::move(s));
  }
  return out;
}

// Common Han characters, all with pinyin and zhuyin readings, so search by transcription works.
const std::vector<std::string>& hanChars() {
  // The list is built once, on the first call, and shared by every later call.
  static const auto chars =
      dedupe(codePoints("山川风云雷火水木石金光影星月花草林海河岩铁钢银铜刃剑弓甲盾角牙爪鳞羽翼骨皮毛尾眼心血"
                        "灵魂龙虎鹰狼熊蛇鱼鸟"
                        "虫蝶蜂兽王皇天地日夜春夏秋冬东西南北红黄蓝绿白黑紫青灰赤玉珠宝晶冰雪霜雾露电炎焰烈暴"
                        "狂静寂幽深古新大小长"
                        "短高低远近明暗真强弱快慢轻重美奇妙神圣魔精仙侠武士兵将师学商农渔猎守护卫城村镇港桥塔"
                        "门墙路径道谷峰岭原野"
                        "沙漠泉湖池溪瀑雨声歌舞琴笛鼓铃钟鸣啸吼翔飞跃奔走行游潜藏隐现开合破碎裂断连结环链锁钩"
                        "针刺尖锐钝厚薄宽窄圆"
                        "方直曲平险安危勇智仁义信礼忠孝德福寿喜乐悲怒哀思梦醒生死荣枯盛衰"));
  return chars;
}

const std::vector<std::string>& kanjiChars() {
  static const auto chars =
      dedupe(codePoints("山川風雲雷火水木石金光影星月花草林海河岩鉄鋼銀銅刃剣弓甲盾角牙爪鱗羽翼骨皮毛尾眼心血"
                        "霊魂竜虎鷹狼熊蛇魚鳥"
                        "虫蝶蜂獣王天地日夜春夏秋冬東西南北赤黄青緑白黒紫灰玉珠宝晶氷雪霜霧露電炎焔烈暴静幽深"
                        "古新大小長高遠明暗真"
                        "強弱速軽重美奇神聖魔鬼妖精仙武士兵将師学者商人城村港橋塔門壁路道谷峰原野砂泉湖池滝雨"
                        "声歌舞琴笛鼓鈴鐘"));
  return chars;
}

const std::vector<std::string>& kanaMoras() {
  static const auto moras = codePoints(
      "アイウエオカキクケコガギグゲゴサシスセソザジズゼゾタチツテトダデドナニヌネノハヒフヘホバビブベボパピプ"
      "ペポ"
      "マミムメモヤユヨラリルレロワ");
  return moras;
}

const std::vector<std::string>& hiraganaParticles() {
  static const auto particles = codePoints("のをにはとで");
  return particles;
}

struct LatinAlphabet {
  std::vector<std::string_view> onsets;
  std::vector<std::string_view> vowels;
  std::vector<std::string_view> codas;
};

const LatinAlphabet& latinAlphabet(int lang) {
  // Repeated empty codas make words with no final consonant more likely; for example, three of the
  // nine English codas are empty. The ru and ar tables hold Cyrillic and Arabic letters. Unlisted
  // languages fall back to the English table.
  static const LatinAlphabet en{{"b", "br", "c", "d", "dr", "f", "g",  "gr", "h", "k", "l", "m",
                                 "n", "p",  "r", "s", "st", "t", "th", "tr", "v", "w", "z"},
                                {"a", "e", "i", "o", "u", "ai", "ea", "ou"},
                                {"", "", "", "n", "r", "s", "l", "th", "x"}};
  static const LatinAlphabet it{
      {"b", "c", "ch", "d", "f", "g", "gl", "l", "m", "n", "p", "r", "s", "t", "v", "z"},
      {"a", "e", "i", "o", "u", "à", "è", "ò", "ia"},
      {"", "", "", "", "n", "l", "r"}};
  static const LatinAlphabet es{
      {"b", "c", "ch", "d", "f", "g", "j", "l", "ll", "m", "n", "ñ", "p", "r", "s", "t", "v", "z"},
      {"a", "e", "i", "o", "u", "á", "é", "í", "ó", "ú", "ue"},
      {"", "", "", "n", "l", "r", "s"}};
  static const LatinAlphabet fr{
      {"b", "c", "ç", "d", "f", "g", "j", "l", "m", "n", "p", "qu", "r", "s", "t", "v"},
      {"a", "e", "i", "o", "u", "é", "è", "ê", "ou", "ai", "eau"},
      {"", "", "", "n", "r", "s", "x", "t"}};
  static const LatinAlphabet de{
      {"b", "d", "f", "g", "h", "k", "kr", "l", "m", "n", "p", "r", "s", "sch", "st", "t", "w", "z"},
      {"a", "e", "i", "o", "u", "ä", "ö", "ü", "ei", "au"},
      {"", "", "n", "r", "ß", "ch", "tz", "ng"}};
  static const LatinAlphabet pl{{"b", "c", "cz", "d", "dz", "g", "k", "l", "ł", "m", "n",
                                 "p", "r", "rz", "s", "sz", "ś", "t", "w", "z", "ż"},
                                {"a", "e", "i", "o", "u", "y", "ą", "ę", "ó"},
                                {"", "", "", "k", "n", "ń", "ć", "ł"}};
  static const LatinAlphabet po{
      {"b", "c", "ç", "d", "f", "g", "j", "l", "lh", "m", "n", "nh", "p", "r", "s", "t", "v"},
      {"a", "e", "i", "o", "u", "ã", "õ", "á", "ê", "ão"},
      {"", "", "", "r", "s", "l", "m"}};
  static const LatinAlphabet ru{
      {"б", "в", "г", "д", "ж", "з", "к", "л", "м", "н", "п", "р", "с", "т", "ф", "х", "ц", "ч", "ш"},
      {"а", "е", "и", "о", "у", "ы", "э", "ю", "я"},
      {"", "", "", "н", "р", "с", "в", "й"}};
  static const LatinAlphabet ar{{"ب", "ت", "ث", "ج", "ح", "خ", "د", "ذ", "ر", "ز", "س", "ش",
                                 "ص", "ض", "ط", "ع", "غ", "ف", "ق", "ك", "ل", "م", "ن", "ه"},
                                {"ا", "و", "ي", ""},
                                {"", "", "ن", "ر", "ل", "م"}};
  switch (lang) {
    case kIt:
      return it;
    case kEs:
    case kEsEs:
    case kEsLa:
      return es;
    case kFr:
      return fr;
    case kDe:
      return de;
    case kPl:
      return pl;
    case kPo:
      return po;
    case kRu:
      return ru;
    case kAr:
      return ar;
    default:
      return en;
  }
}

// Every category except Common and Action counts as a name. Names are capitalised and use the name
// forms in Japanese.
bool isNameCat(WordCat cat) {
  return cat != WordCat::Common && cat != WordCat::Action;
}

// Upper-cases the first letter of ASCII and Cyrillic words; other scripts have no case here.
void capitalise(std::string& word) {
  if (word.empty()) return;
  const unsigned char c = static_cast<unsigned char>(word[0]);
  // Cyrillic а..п are encoded D0 B0..BF and move down by 0x20 to D0 90..9F. Cyrillic р..я are D1
  // 80..8F and become D0 A0..AF; for example, р (D1 80) becomes Р (D0 A0). Accented Latin letters
  // such as ç are left unchanged.
  if (c >= 'a' && c <= 'z') {
    word[0] = static_cast<char>(c - 32);
  } else if (c == 0xD0 && word.size() > 1) {
    const unsigned char d = static_cast<unsigned char>(word[1]);
    if (d >= 0xB0 && d <= 0xBF) word[1] = static_cast<char>(d - 0x20);  // а..п -> А..П
  } else if (c == 0xD1 && word.size() > 1) {
    const unsigned char d = static_cast<unsigned char>(word[1]);
    if (d >= 0x80 && d <= 0x8F) {  // р..я -> Р..Я
      word[0] = static_cast<char>(0xD0);
      word[1] = static_cast<char>(d + 0x20);
    }
  }
}

std::string hangulSyllable(Rng& rng) {
  const int initial = static_cast<int>(rng.range(0, 18));
  const int medial = static_cast<int>(rng.range(0, 20));
  const int final = rng.chance(0.3) ? static_cast<int>(rng.range(1, 27)) : 0;
  // This follows the Unicode Hangul composition rule: 0xAC00 + (initial * 21 + medial) * 28 +
  // final, where final 0 means no final consonant. The result is written as a three-byte UTF-8
  // sequence. For example, all zeros give U+AC00, which is EA B0 80.
  const unsigned cp = 0xAC00 + (initial * 21 + medial) * 28 + final;
  std::string out;
  out += static_cast<char>(0xE0 | (cp >> 12));
  out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out += static_cast<char>(0x80 | (cp & 0x3F));
  return out;
}

int syllables(WordCat cat, Rng& rng) {
  // Categories from Armor0 onward, including every weapon category, get one or two syllables.
  // Common and Action words get one to three, Jewel and Charm one or two, and every other category
  // two or three.
  if (cat >= WordCat::Armor0) return static_cast<int>(rng.range(1, 2));
  if (cat == WordCat::Common || cat == WordCat::Action) return static_cast<int>(rng.range(1, 3));
  if (cat == WordCat::Jewel || cat == WordCat::Charm) return static_cast<int>(rng.range(1, 2));
  return static_cast<int>(rng.range(2, 3));
}

bool spacedLang(int lang) {
  // Chinese and Japanese text is written without spaces between tokens.
  return lang != kChs && lang != kCht && lang != kJp;
}

const char* romanNumeral(int r) {
  static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
  return numerals[(r - 1) % 10];
}

}  // namespace

int langFromCode(std::string_view code) {
  for (int i = 0; i < kLangCount; ++i)
    if (kLangCodes[i] == code) return i;
  return -1;
}

// Each builder appends one token and returns the phrase itself so that calls can be chained.
Phrase& Phrase::word(WordCat cat, std::int64_t index) {
  tokens_.push_back({Token::Word, cat, index, {}});
  return *this;
}
Phrase& Phrase::number(std::int64_t n) {
  tokens_.push_back({Token::Number, WordCat::Common, n, {}});
  return *this;
}
Phrase& Phrase::rank(int r) {
  tokens_.push_back({Token::Rank, WordCat::Common, r, {}});
  return *this;
}
Phrase& Phrase::markup(std::string text) {
  tokens_.push_back({Token::Markup, WordCat::Common, 0, std::move(text)});
  return *this;
}
Phrase& Phrase::stop() {
  tokens_.push_back({Token::Stop, WordCat::Common, 0, {}});
  return *this;
}
Phrase& Phrase::comma() {
  tokens_.push_back({Token::Comma, WordCat::Common, 0, {}});
  return *this;
}
Phrase& Phrase::append(const Phrase& other) {
  tokens_.insert(tokens_.end(), other.tokens_.begin(), other.tokens_.end());
  return *this;
}

// A handle of -1 marks a converter that has not been opened or that failed to open. The destructor
// closes only a handle that actually opened.
struct Lexicon::Converter {
  opencc_t handle = reinterpret_cast<opencc_t>(-1);
  ~Converter() {
    if (handle != reinterpret_cast<opencc_t>(-1)) opencc_close(handle);
  }
};

// Every language and category gets an empty word list and used set up front. The lists grow to the
// requested index on demand.
Lexicon::Lexicon(std::uint64_t seed)
    : seed_(seed),
      words_(kLangCount, std::vector<std::vector<std::string>>(static_cast<std::size_t>(WordCat::kCount))),
      used_(kLangCount,
            std::vector<std::unordered_set<std::string>>(static_cast<std::size_t>(WordCat::kCount))),
      converter_(std::make_unique<Converter>()) {}

Lexicon::~Lexicon() = default;

// The converter opens the OpenCC "s2t.json" configuration on first use and throws if it cannot.
// The returned buffer is copied and then released.
std::string Lexicon::toTraditional(const std::string& text) {
  if (converter_->handle == reinterpret_cast<opencc_t>(-1)) {
    converter_->handle = opencc_open("s2t.json");
    if (converter_->handle == reinterpret_cast<opencc_t>(-1))
      throw std::runtime_error("cannot open the simplified-to-traditional Chinese converter");
  }
  char* converted = opencc_convert_utf8(converter_->handle, text.data(), text.size());
  if (!converted) throw std::runtime_error("Chinese conversion failed");
  std::string out(converted);
  opencc_convert_utf8_free(converted);
  return out;
}

const std::string& Lexicon::word(int lang, WordCat cat, std::int64_t index) {
  auto& list = words_[lang][static_cast<std::size_t>(cat)];
  const auto i = static_cast<std::size_t>(index);
  if (list.size() <= i) list.resize(i + 1);
  if (list[i].empty()) {
    // Two indices of one category never share a word in a language, so names built from different
    // words stay different. A word taken already is drawn again from a stream of its own.
    auto& used = used_[lang][static_cast<std::size_t>(cat)];
    std::string made = makeWord(lang, cat, index, 0);
    // Up to 63 redraws are tried. If every one of them is already taken, the last draw is kept
    // anyway, and inserting it into the used set changes nothing.
    for (int attempt = 1; used.count(made) && attempt < 64; ++attempt)
      made = makeWord(lang, cat, index, attempt);
    used.insert(made);
    list[i] = std::move(made);
  }
  return list[i];
}

std::string Lexicon::makeWord(int lang, WordCat cat, std::int64_t index, int attempt) {
  if (lang == kCht) {
    // The traditional word depends on the simplified word of the same index, which is generated
    // first and cached. When the attempt is above 0, a traditional form of Han character (attempt
    // mod list size) is appended, so a colliding form becomes distinct.
    std::string traditional = toTraditional(word(kChs, cat, index));
    // Two simplified words may share one traditional form: the later one is marked apart.
    return attempt == 0
               ? traditional
               : traditional +
                     toTraditional(hanChars()[static_cast<std::size_t>(attempt) % hanChars().size()]);
  }
  // The label takes the form code/category/index[#attempt]; for example, English Material word 5
  // is "en/0/5". Each word therefore has its own stream, and making one word never shifts another.
  std::string label = std::string(kLangCodes[lang]) + "/" + std::to_string(static_cast<int>(cat)) + "/" +
                      std::to_string(index);
  if (attempt > 0) label += "#" + std::to_string(attempt);
  Rng rng = Rng::derive(seed_, label);
  const int n = syllables(cat, rng);
  std::string out;
  switch (lang) {
    case kChs:
      for (int i = 0; i < n; ++i) out += rng.pick(hanChars());
      break;
    case kJp:
      // Name categories other than Virtue get katakana 60% of the time, with one mora more than
      // the syllable count and a 30% chance of a long-vowel mark. Otherwise the word is one or two
      // kanji, and non-name words sometimes end in a particle.
      if (isNameCat(cat) && cat != WordCat::Virtue && rng.chance(0.6)) {
        // katakana name, sometimes with a long vowel mark
        for (int i = 0; i < n + 1; ++i) out += rng.pick(kanaMoras());
        if (rng.chance(0.3)) out += "ー";
      } else {
        for (int i = 0; i < std::min(n, 2); ++i) out += rng.pick(kanjiChars());
        if (!isNameCat(cat) && rng.chance(0.5)) out += rng.pick(hiraganaParticles());
      }
      break;
    case kKo:
      // Korean words always get at least two syllables.
      for (int i = 0; i < std::max(n, 2); ++i) out += hangulSyllable(rng);
      break;
    default: {
      const LatinAlphabet& a = latinAlphabet(lang);
      // Each syllable is an onset followed by a vowel, with one coda at the end. For example, two
      // syllables might give "br" + "a" + "t" + "o" + "n", capitalised to "Braton" when the
      // category is a name.
      for (int i = 0; i < n; ++i) {
        out += rng.pick(a.onsets);
        out += rng.pick(a.vowels);
      }
      out += rng.pick(a.codas);
      if (isNameCat(cat)) capitalise(out);
      break;
    }
  }
  return out;
}

std::string Lexicon::render(int lang, const Phrase& phrase) {
  std::string out;
  const bool spaced = spacedLang(lang);
  bool first = true;
  for (const Token& t : phrase.tokens()) {
    // Stops and commas attach directly to the previous token and never get a leading space. Every
    // other token is preceded by one space in spaced languages, except the first token.
    if (t.kind == Token::Stop) {
      out += (lang == kChs || lang == kCht || lang == kJp) ? "。" : ".";
      continue;
    }
    if (t.kind == Token::Comma) {
      // Chinese uses the full-width comma, Japanese "、", Arabic "،", and all other languages ",".
      out += (lang == kChs || lang == kCht) ? "，" : lang == kJp ? "、" : lang == kAr ? "،" : ",";
      continue;
    }
    if (spaced && !first) out += ' ';
    first = false;
    // Word tokens go through the per-language cache, so a word repeats wherever its category and
    // index reappear. Markup text is written out unchanged.
    switch (t.kind) {
      case Token::Word:
        out += word(lang, t.cat, t.value);
        break;
      case Token::Number:
        out += std::to_string(t.value);
        break;
      case Token::Rank:
        out += romanNumeral(static_cast<int>(t.value));
        break;
      default:
        out += t.text;
        break;
    }
  }
  return out;
}
