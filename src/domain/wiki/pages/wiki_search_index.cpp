/*
 * Builds and queries the wiki's global search. search and buildAll walk kSources, take each
 * source's rows from the cache and ask textOf for each row's text. textOf computes that text once
 * through nameOf and computeText, then keeps it with a lower-cased copy in a static map keyed by
 * row address. history instead parses stored detail addresses and looks rows up directly, without
 * the map, and reset, registered through addSearchReset, clears the map at a cache rebuild.
 */
#include "domain/wiki/pages/wiki_search_index.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/fuzzy_match.h"
#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/transcription.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/pages/fuzzy_ratio.h"
#include "domain/wiki/pages/safe_cells.h"

namespace {

// This order is the order of hits with equal ratios and the index that searchText takes. The 14
// weapon entries share the table "weapons" and differ only in subType.
constexpr std::array<WikiSearchSource, 24> kSources = {{
    {"monsters", std::nullopt},
    {"armordata", std::nullopt},
    {"amuletdata", std::nullopt},
    {"armorseriesdata", std::nullopt},
    {"accessorydata", std::nullopt},
    {"weapons", "longsword"},
    {"weapons", "tachi"},
    {"weapons", "shortsword"},
    {"weapons", "twinsword"},
    {"weapons", "hammer"},
    {"weapons", "whistle"},
    {"weapons", "lance"},
    {"weapons", "gunlance"},
    {"weapons", "slashaxe"},
    {"weapons", "chargeaxe"},
    {"weapons", "rod"},
    {"weapons", "lightbowgun"},
    {"weapons", "heavybowgun"},
    {"weapons", "bow"},
    {"itemdata", std::nullopt},
    {"skillcommondata", std::nullopt},
    {"activities", std::nullopt},
    {"quests", std::nullopt},
    {"maps", std::nullopt},
}};

// A row's search text as the search keeps it, and lower-cased for the match.
struct SearchText {
  // Kept as computed, for the ratio and for searchText.
  std::u16string text;
  // Folded once here so that each search skips folding.
  std::u16string folded;
};

// cachedSearchNames: the kept texts by row. A row's address is its identity for the life of the
// game-data cache, whose rebuild empties this map.
std::unordered_map<const DataTDRow*, SearchText>& cachedSearchNames() {
  // A function-local static, so the map is made on first use. Its keys are raw row pointers, which
  // is why the cache rebuild must clear it through reset.
  static std::unordered_map<const DataTDRow*, SearchText> names;
  return names;
}

// The entry's name of a row of the source, in the data language or the second one.
std::string nameOf(const WikiSearchSource& source, std::int64_t id, bool second) {
  const std::string_view table = source.table;
  // A weapon's name needs its type index. An unknown or absent subType yields an empty name in
  // both languages, leaving only the id to match.
  if (table == "weapons") {
    // The source's table names the type (the rows all come from it).
    const std::optional<WeaponType> type = weaponTypeFromName(source.subType.value_or(""));
    return type ? Local::getWeaponName(id, weaponTypeIndex(*type), second) : std::string();
  }
  if (table == "monsters") return Local::getMonsterName(id, second);
  if (table == "armordata") return Local::getArmorName(id, second);
  if (table == "amuletdata") return Local::getAmuletName(id, second);
  if (table == "armorseriesdata") return Local::getArmorSeriesName(id, second);
  if (table == "accessorydata") return Local::getDecorName(id, second);
  if (table == "itemdata") return Local::getItemName(id, second);
  if (table == "skillcommondata") return Local::getSkillName(id, second);
  if (table == "activities") return Local::getNPCMissionName(id, second);
  // A map is named by its stage, in the interface's texts: one name in either language.
  if (table == "maps") return Local::getMapName(id);
  // Every other table, which here means only "quests", falls through to quest names.
  return Local::getQuestName(id, second);
}

std::string computeText(const WikiSearchSource& source, const DataTDRow& row) {
  const DataSetInputs& languages = ConfigManager::inputs;
  const std::int64_t id = safe_cells::idOf(row);
  const std::string name = nameOf(source, id, false);
  std::string text = name;
  // When both languages are the same, the name is appended twice without a second lookup. For
  // example, name "Rathalos" with id 1 (no Chinese) gives "RathalosRathalos1".
  text += languages.dataLang == languages.secondDataLang ? name : nameOf(source, id, true);
  if (languages.dataLang == "chs" || languages.dataLang == "cht") {
    // Pinyin is taken from the first-language name only.
    text += toPinyin(name);
    text += toPinyinInitials(name);
  }
  text += std::to_string(id);
  if (source.table == "skillcommondata") {
    // Levels run from 1 to levelActivateNum inclusive; a count of 0 or below adds nothing.
    const std::int64_t levels = SkillRow::levelActivateNum(row);
    for (std::int64_t level = 1; level <= levels; ++level) text += Local::getSkillLevelName(id, level);
  }
  return text;
}

const SearchText& textOf(const WikiSearchSource& source, const DataTDRow& row) {
  auto& names = cachedSearchNames();
  const auto it = names.find(&row);
  // A row seen before returns its kept text. References into an unordered_map stay valid across
  // later inserts and rehashes, so returned references outlive further emplaces.
  if (it != names.end()) return it->second;
  SearchText entry;
  entry.text = fuzzy::utf16(computeText(source, row));
  entry.folded = fuzzy::fold(entry.text);
  return names.emplace(&row, std::move(entry)).first->second;
}

const TableRows& rowsOf(const WikiSearchSource& source) {
  // A weapon source reads its type's own table (subType); every other source reads its table
  // directly.
  return Cache::getTableRows(source.subType.value_or(source.table));
}

}  // namespace

std::span<const WikiSearchSource> WikiSearchIndex::sources() {
  return kSources;
}

std::vector<WikiSearchHit> WikiSearchIndex::search(std::u16string_view query) {
  std::vector<WikiSearchHit> hits;
  // An empty query yields no hits, leaving history to the caller.
  if (query.empty()) return hits;
  // Built once per search and reused for every match's ratio.
  const RatioQuery ratio(query);
  for (const WikiSearchSource& source : kSources) {
    // A source whose table is not loaded has no rows: it is skipped.
    for (const DataTDRow* row : rowsOf(source)) {
      const SearchText& text = textOf(source, *row);
      // Containment is tested on the folded text, while the ratio below uses the original text.
      if (!fuzzy::containsFolded(text.folded, query)) continue;
      hits.push_back({std::string(source.table), row, ratio.ratio(text.text)});
    }
  }
  // stable_sort keeps source order, then row order, among equal ratios.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const WikiSearchHit& a, const WikiSearchHit& b) { return a.ratio > b.ratio; });
  return hits;
}

std::vector<WikiSearchHit> WikiSearchIndex::history(std::span<const std::string> urls) {
  std::vector<WikiSearchHit> hits;
  // Walking the list in reverse puts the newest address first.
  for (auto it = urls.rbegin(); it != urls.rend(); ++it) {
    ParsedUri uri;
    try {
      uri = ParsedUri::make(*it);
    } catch (const UriFormatError&) {
      continue;
    }
    // Only paths that start with "detail" followed by a table segment are kept.
    if (uri.pathSegments.size() < 2 || uri.pathSegments[0] != "detail") continue;
    const std::string& table = uri.pathSegments[1];
    // The descriptor first: only a table the wiki knows reaches the row lookup.
    if (!Cache::hasEntryHandler(table)) continue;
    const std::string* id = uri.param("id");
    const DataTDRow* row = nullptr;
    try {
      // A missing id parameter looks up id 0. Any exception from parsing or lookup just drops the
      // entry.
      row = Cache::getTableRowByIDSafely(table, id ? MathOp::parseInt(*id) : 0);
    } catch (const std::exception&) {
      row = nullptr;
    }
    // Ratio 0 marks a history hit.
    if (row != nullptr) hits.push_back({table, row, 0});
  }
  return hits;
}

const std::u16string& WikiSearchIndex::searchText(std::size_t source, const DataTDRow& row) {
  // kSources.at throws std::out_of_range for an index past 23.
  return textOf(kSources.at(source), row).text;
}

void WikiSearchIndex::buildAll() {
  for (const WikiSearchSource& source : kSources) {
    // The returned reference is discarded; the call only fills the map.
    for (const DataTDRow* row : rowsOf(source)) textOf(source, *row);
  }
}

std::size_t WikiSearchIndex::cachedCount() {
  return cachedSearchNames().size();
}

void WikiSearchIndex::reset() {
  cachedSearchNames().clear();
}

void WikiSearchIndex::addSearchReset(CacheStartup& startup) {
  // Stores a pointer to reset, to be called when the cache starts up.
  startup.searchCacheResets.emplace_back(&WikiSearchIndex::reset);
}
