// The collection page's indexes and texts: the outcomes of the extra-reward roll, the row labels
// of a material's count table, the count table by type and level, the extra rewards by outcome
// and time of day, and the success rates by NPC star level.
//
// The indexes are built on first use and dropped at every game-data cache start (addReset), so a
// language change or a data update, which restart the cache in-process, never shows old texts or
// stale counts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct CacheStartup;

struct CollectionBonus {
  std::int64_t itemId = 0;
  std::int64_t count = 0;
  std::int64_t percent = 0;
};

class CollectionTables {
 public:
  // Failure, success, great success.
  static constexpr std::array<std::int64_t, 3> resultTypes = {-701961600, 1271463808, -1012780992};
  static constexpr int kTimesOfDay = 5;

  // "时间段", then the fertile, fallow and inclement environments.
  static const std::vector<std::string>& headers();
  // Night, morning, daytime, evening, late night (0–4).
  static std::string timeOfDayName(int t);
  // "n" for a one-value count, "first~last" for more; "-" when the type has no such level.
  static std::string countText(std::int64_t numType, std::int64_t level);
  // The extra rewards of an outcome at a time of day, in table order (one per bonus row).
  static const std::vector<CollectionBonus>& bonus(std::int64_t outcome, int t);
  // The tag of the bonus panel of outcome index o (in resultTypes) and time index t.
  static constexpr std::int64_t panelTag(int o, int t) { return 1000 + 10 * o + t; }
  // The chance of outcome index o at NPC star level `stars` (1–3): the first three rows of
  // "collection_table_bonus", whatever their ids, as "n%"; "-" when the table is shorter.
  static std::string rateText(int o, int stars);

  static void reset();
  static void addReset(CacheStartup& startup);
};
