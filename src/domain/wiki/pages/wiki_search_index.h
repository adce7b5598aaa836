// The wiki's global search: the names of 24 data sources (monsters, armour, talismans, armour
// series, decorations, the 14 weapon types, items, skills, NPC missions, quests and maps) searched
// at once, ranked by similarity, and the recently opened detail pages offered for an empty query.
//
// Each row's search text is its name, its name in the second data language (the name again when
// both languages are the same), for Chinese data languages the name's full pinyin and pinyin
// initials, then its id, and for a skill the names of its levels, all run together. The texts are
// computed for every row of the sources at the first search and kept (`cachedSearchNames`) until
// the game-data cache is rebuilt (a language change, a data update), whose start empties them
// through the reset registered with addSearchReset.
//
// A row matches when the query's characters occur in its text in order, ignoring case; matches
// are ranked by fuzzyRatio of text and query, highest first, equal ratios in source and row order.
// There is no minimum ratio and no limit. Plain C++, interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class DataTDRow;
struct CacheStartup;

struct WikiSearchSource {
  std::string_view table;                   // the data entry's key ("weapons" for every weapon type)
  std::optional<std::string_view> subType;  // the weapon type's table
};

struct WikiSearchHit {
  std::string table;  // the data entry's key
  const DataTDRow* row = nullptr;
  int ratio = 0;  // 0 for history entries
};

class WikiSearchIndex {
 public:
  // The sources in search order.
  static std::span<const WikiSearchSource> sources();

  // The matches of a non-empty query, best first; none for an empty one. Any text is a query: a
  // character no text holds matches nothing, and a long paste costs one pass per row.
  static std::vector<WikiSearchHit> search(std::u16string_view query);
  // The history's detail pages, newest first (`urls` oldest first, as the wiki history keeps
  // them); addresses of other pages, of tables without an entry descriptor and of rows that no
  // longer exist are left out.
  static std::vector<WikiSearchHit> history(std::span<const std::string> urls);

  // The search text of a row of source `source` (computed and kept on first use).
  static const std::u16string& searchText(std::size_t source, const DataTDRow& row);
  // Computes every row's search text now (what the first search does).
  static void buildAll();
  // How many rows have a kept search text.
  static std::size_t cachedCount();
  // Forgets every kept search text.
  static void reset();
  // Registers reset with the game-data cache's start-up (its search-text resets).
  static void addSearchReset(CacheStartup& startup);
};
