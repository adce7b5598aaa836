// The lookup of text keys and the expansion of reference tags.
#include "domain/gamedata/local.h"

#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/sdk/core/logger.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local_internal.h"
#include "domain/gamedata/reference_tags.h"

namespace {

constexpr std::array<std::string_view, 12> kMonsterTextColumns = {"_EnemyName",
                                                                  "_EnemyLegendaryName",
                                                                  "_EnemyLegendaryKingName",
                                                                  "_EnemyFrenzyName",
                                                                  "_EnemyExp",
                                                                  "_EnemyFeatures",
                                                                  "_EnemyTips",
                                                                  "_Memo",
                                                                  "_FirstCapture",
                                                                  "_EnemyExtraName",
                                                                  "_EnemyBossExp",
                                                                  "_JpEnemyName"};

std::uint32_t& primaryColorSlot() {
  static std::uint32_t rgb = Local::kDefaultPrimaryColor;
  return rgb;
}

struct TagKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// The first "monsters" row of each full_name_id, made once per data load: a tag finds its
// monster without walking the table. Valid for the row list it was made from.
struct MonsterTagIndex {
  const TableRows* rows = nullptr;
  const DataTDRow* firstRow = nullptr;
  std::size_t size = 0;
  std::unordered_map<std::string, const DataTDRow*, TagKeyHash, std::equal_to<>> byFullNameId;
};

MonsterTagIndex& monsterTagIndex() {
  static MonsterTagIndex index;
  return index;
}

// A cell as a text key: its text, or its text form for another kind, or "" for none.
std::string localCellText(const TdValue* cell) {
  if (cell == nullptr) return {};
  if (const auto* text = std::get_if<std::string>(cell)) return *text;
  if (std::holds_alternative<std::monostate>(*cell)) return {};
  return tdValueToString(*cell);
}

const DataTDRow* findTagMonster(std::string_view fullNameId) {
  const TableRows& rows = Cache::getTableRows("monsters");
  MonsterTagIndex& index = monsterTagIndex();
  const DataTDRow* first = rows.empty() ? nullptr : rows.front();
  if (index.rows != &rows || index.size != rows.size() || index.firstRow != first) {
    index.byFullNameId.clear();
    for (const DataTDRow* row : rows) {
      const TdValue* cell = row->getField("full_name_id");
      if (cell == nullptr) continue;
      index.byFullNameId.try_emplace(localCellText(cell), row);
    }
    index.rows = &rows;
    index.size = rows.size();
    index.firstRow = first;
  }
  const auto it = index.byFullNameId.find(fullNameId);
  return it == index.byFullNameId.end() ? nullptr : it->second;
}

// A text looked up without arguments still goes through the formatter's rules, with nothing to
// fill in: "%%" becomes "%", and a text with any conversion cannot be formatted and stays as it
// is. It never reaches the formatter with an empty list, whose missing-argument rule would erase
// the conversions.
std::string formatWithoutArguments(std::string text) {
  std::size_t pos = text.find('%');
  if (pos == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (pos != std::string::npos) {
    if (pos + 1 >= text.size() || text[pos + 1] != '%') return text;
    out.append(text, from, pos + 1 - from);
    from = pos + 2;
    pos = text.find('%', from);
  }
  out.append(text, from, std::string::npos);
  return out;
}

// What one lookup may spend on reference tags. The depth limit alone bounds how deep expansion
// goes, not how much it does: texts that refer to each other several times over grow as (tags per
// text)^depth, and nine self-references in one text took seconds. Real texts use a few tags.
struct TagBudget {
  int tagsLeft = Local::kMaxTagExpansions;
  // Bytes of the texts that tags looked up and of the expansions written.
  std::size_t bytesLeft = Local::kMaxTagBytes;
  bool spent = false;

  bool take(std::size_t bytes) {
    if (spent || bytes > bytesLeft) return !(spent = true);
    bytesLeft -= bytes;
    return true;
  }
};

std::string expandTags(std::string text, int depth, TagBudget& budget);

// The text of a key as a tag or a monster name reads it: no default, no arguments.
std::string tagText(std::string_view key, int depth, TagBudget& budget) {
  I18nManager::Options options;
  options.defaultValue = std::string();
  std::string text = I18nManager::localize(key, options);
  if (!budget.take(text.size())) return {};
  return expandTags(formatWithoutArguments(std::move(text)), depth, budget);
}

std::string expandTag(const detail::RefTag& tag, int depth, TagBudget& budget) {
  if (tag.attributeForm) return {};
  const std::string_view name = tag.name;
  if (name == "REF") {
    std::string out = "<a style=\"color:";
    out += Local::htmlColor(Local::kReferenceColor);
    out += "\"><b>";
    out += tagText(tag.id, depth, budget);
    out += "</b></a>";
    return out;
  }
  if (name == "LOC") return tagText(tag.id, depth, budget);
  if (name != "EMID" && name != "EMIDJP") return {};

  const DataTDRow* monster = findTagMonster(tag.id);
  if (monster == nullptr || monster->values.empty()) return {};
  const std::string monsterId = tdValueToString(monster->values[0]);
  // A monster without its "enemydata" row has no name to show: the tag goes, as for an unknown one.
  const DataTDRow* enemy = nullptr;
  if (const auto* id = std::get_if<std::int64_t>(&monster->values[0])) {
    enemy = Cache::getTableRowByIDSafely("enemydata", *id);
  }
  if (enemy == nullptr) return {};

  if (name == "EMIDJP") {
    return tagText(localCellText(enemy->getField(kMonsterTextColumns[11])), depth, budget);
  }
  std::size_t column = 0;
  if (tag.option == "LE") {
    column = 1;
  } else if (tag.option == "LK") {
    column = 2;
  } else if (tag.option == "FR") {
    column = 3;
  } else if (tag.option == "EX") {
    column = 9;
  }
  std::string out = "<a href=\"app://enddrawer/detail/monsters?id=";
  out += monsterId;
  out += "\" style=\"color:";
  out += Local::htmlColor(Local::activePrimaryColor());
  out += ";text-decoration:none\"><b>";
  out += tagText(localCellText(enemy->getField(kMonsterTextColumns[column])), depth, budget);
  out += "</b></a>";
  return out;
}

// One pass replaces every tag; when a pass replaced something, the result gets another pass, as
// expansions may carry (or, with the text around them, form) new tags. Nested expansions and
// further passes each go one level deeper; at the limit the tags left are dropped, so a text that
// refers to itself ends instead of recursing without end. Once the lookup's budget is spent, the
// tag being expanded and everything after it stay as written.
std::string expandTags(std::string text, int depth, TagBudget& budget) {
  if (budget.spent || text.find('<') == std::string::npos) return text;
  std::vector<detail::RefTag> tags;
  detail::findRefTags(text, tags);
  if (tags.empty()) return text;
  if (depth >= Local::kMaxTagDepth) {
    // Dropping tags may bring the pieces around them together into a new one; that goes too.
    while (!tags.empty()) {
      std::string kept;
      std::size_t from = 0;
      for (const auto& tag : tags) {
        kept.append(text, from, tag.begin - from);
        from = tag.end;
      }
      kept.append(text, from, std::string::npos);
      text = std::move(kept);
      detail::findRefTags(text, tags);
    }
    return text;
  }
  std::string out;
  out.reserve(text.size() + 64 * tags.size());
  std::size_t from = 0;
  for (const auto& tag : tags) {
    out.append(text, from, tag.begin - from);
    from = tag.begin;
    if (budget.tagsLeft == 0) budget.spent = true;
    if (budget.spent) break;
    --budget.tagsLeft;
    std::string expansion = expandTag(tag, depth + 1, budget);
    if (!budget.take(expansion.size())) break;
    out += expansion;
    from = tag.end;
  }
  out.append(text, from, std::string::npos);
  return expandTags(std::move(out), depth + 1, budget);
}

// Expands the tags of a looked-up text within one fresh budget; an overrun is logged once per key.
std::string expandWithinBudget(std::string text, std::string_view key) {
  TagBudget budget;
  std::string out = expandTags(std::move(text), 0, budget);
  if (budget.spent) {
    static std::unordered_set<std::string> reported;
    if (reported.size() < 1000 && reported.emplace(key).second) {
      Logger::get("Dizezo").severe("reference tags of \"" + std::string(key) +
                                   "\" exceed the expansion budget; the rest is left unexpanded");
    }
  }
  return out;
}

}  // namespace

std::string Local::tr(std::string_view key) {
  return tr(key, TrOptions{});
}

std::string Local::tr(std::string_view key, const TrOptions& options) {
  I18nManager::Options lookup;
  lookup.defaultValue = std::string(options.def);
  lookup.second = options.second;
  if (options.args) {
    lookup.args = options.args;
    return expandWithinBudget(I18nManager::localize(key, lookup), key);
  }
  return expandWithinBudget(formatWithoutArguments(I18nManager::localize(key, lookup)), key);
}

std::string Local::replaceRef(std::string_view text) {
  // No key to name: the text's start (cut at a character) stands for it.
  std::size_t cut = std::min<std::size_t>(text.size(), 60);
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return expandWithinBudget(std::string(text), text.substr(0, cut));
}

std::string Local::removeHtmlTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  while (true) {
    const std::size_t lt = text.find('<', from);
    if (lt == std::string_view::npos) break;
    const std::size_t gt = text.find('>', lt + 1);
    // Without a closing ">" no later "<" has one either.
    if (gt == std::string_view::npos) break;
    out.append(text.substr(from, lt - from));
    from = gt + 1;
  }
  out.append(text.substr(from));
  return out;
}

void Local::setActivePrimaryColor(std::uint32_t rgb) {
  primaryColorSlot() = rgb & 0xFFFFFFu;
}

std::uint32_t Local::activePrimaryColor() {
  return primaryColorSlot();
}

std::string Local::htmlColor(std::uint32_t rgb) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "#";
  for (int shift = 20; shift >= 0; shift -= 4) out.push_back(kHex[(rgb >> shift) & 0xF]);
  return out;
}

void detail::resetMonsterTagIndex() {
  monsterTagIndex() = MonsterTagIndex{};
}

void Local::resetCaches() {
  detail::resetMonsterTagIndex();
  detail::resetMarkerNames();
}

std::string_view Local::monsterTextColumn(MonsterText type) {
  const auto index = static_cast<std::size_t>(type);
  return index < kMonsterTextColumns.size() ? kMonsterTextColumns[index] : std::string_view();
}
