// The process-wide game-data cache: table lookup by name and id, the per-table registries of
// entry descriptors and delegates, the user-data object, and the start-up that links the table
// relations and fills the indexes and weapon trees.
//
// Static members only; interface thread only (nothing is locked). `init` rebuilds everything at
// every start and restart of the application root.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "base/buildsim/records/id_map.h"
#include "base/sdk/formats/td_relation.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/delegate_bases.h"

class DataTD;
class DataTDRow;
class UserData;
class UserTalisman;

// A table's rows in table order: the table's own list, never a copy.
using TableRows = std::vector<DataTDRow*>;

struct CacheNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
// Insertion-ordered map keyed by a table name or route key, looked up by any string view.
template <class V>
using NameMap = tsl::ordered_map<std::string, V, CacheNameHash, std::equal_to<>>;

class Cache {
 public:
  // --- Start-up -----------------------------------------------------------------------------
  // The application's part of the start-up; kept for every later `init`.
  static void setStartup(CacheStartup startup);
  static const CacheStartup& startup();
  // Where loaded tables are found by load id (name + ".td"): the data-set loader's load cache
  // (ConfigManager::getTable), or the source given here; none restores the load cache.
  static void setTableSource(TdTableLookup source);
  static const TdTableLookup& tableSource();

  // Builds the cache, each step finished before the next: settings registry, rating prompt, new
  // user data, new registries with their delegates (initialised), search-text caches emptied,
  // table relations, hunter-rank and quest-reward indexes, the search's start-up caches, weapon
  // trees, search callbacks. An error in a step other than the weapon trees leaves `init` and
  // the later steps do not run.
  static void init();

  // --- Registries -----------------------------------------------------------------------------
  // Replaces `handlers` with new entries made by the constructors, under their keys in
  // registration order (what `init` does first among its registries); views shown without a
  // start-up (samples, benchmarks) call it alone.
  static void registerEntries(const CacheClassFactories& classes);
  // The entry descriptor of a registered table; RangeError for any other name.
  static std::shared_ptr<DataEntryBase> getEntryHandler(std::string_view table);
  static bool hasEntryHandler(std::string_view table);
  // The table's list delegate; for a table without one, a new general list delegate on every
  // call (not registered, not initialised), good for ordering rows only.
  static std::shared_ptr<ListDelegateBase> getListDelegate(std::string_view table);
  // Whether getListDelegate has a delegate to give: one registered for the table, or the general
  // one's constructor.
  static bool hasListDelegate(std::string_view table);
  // The table's detail delegate, or null.
  static std::shared_ptr<DetailDelegateBase> getDetailDelegate(std::string_view table);
  // Which class the cache registers under which table key, in registration order.
  struct ClassRegistration {
    std::string_view key;
    std::string_view className;
  };
  // The 17 tables with a detail page and their delegates' class names.
  static std::span<const ClassRegistration> detailDelegateClasses();
  // The choose delegate under usage + "/" + main; RangeError for a key without one.
  static std::shared_ptr<ListDelegateBase> getChooseDelegate(std::string_view usage, std::string_view main);
  static bool hasChooseDelegate(std::string_view usage, std::string_view main);

  // Empties the search-text caches so they are recomputed for the current language and data.
  static void resetCache();
  // Rebuilds the weapon trees; an error is written to the console and the trees keep what was
  // built before it.
  static void rebuildHaseiData();
  // Rebuilds `skillUserTalismanMap` from the talismans of `ud`.
  static void rebuildUserTalismanRelations();
  // Installs the three callbacks of the search coordinator.
  static void initSimulatorCallbacks();
  // True when the client version is at most 1 in its first and second part and 0 in its third,
  // each part compared on its own (not a version order).
  static bool checkBelowVersion();
  static bool checkBelowVersion(std::string_view clientVersion);

  // --- Table lookup ---------------------------------------------------------------------------
  // The rows of a table (of `subType` instead, when given). Cached by name after the first call
  // that finds the table loaded; an unloaded table gives an empty list and is not cached.
  static const TableRows& getTableRows(std::string_view name,
                                       std::optional<std::string_view> subType = std::nullopt);
  // The loaded table of that name, unrouted; RangeError when none is loaded.
  static DataTD& getTable(std::string_view name);
  // The same table, or null when none is loaded.
  static DataTD* loadedTable(std::string_view name);
  // The row with that id; a weapon id under "weapons" is looked up in its type's table. A missing
  // table logs SEVERE, a missing id prints a console line; both then raise RangeError.
  static DataTDRow& getTableRowByID(std::string_view name, std::int64_t id);
  // The same lookup, null instead of an error; a missing id writes nothing.
  static DataTDRow* getTableRowByIDSafely(std::string_view name, std::int64_t id);
  // The table that holds the id: the weapon type's table for "weapons" and an id of one of the
  // 14 types, else `name` itself (the result may view `name`).
  static std::string_view findSubTypeName(std::string_view name, std::int64_t id);
  // "weapons" for the name of a weapon type's table, else `name` itself.
  static std::string_view findMainTypeName(std::string_view name);

  // Links the game tables' relations, then prints "所有数据关系加载完毕.".
  static void preloadRelations();
  // The relations in link order: source table and (column, target table) pairs.
  struct RelationDef {
    std::string_view source;
    std::vector<std::pair<std::string_view, std::string_view>> columns;
  };
  static const std::vector<RelationDef>& relationList();

  // --- State ----------------------------------------------------------------------------------
  static NameMap<const TableRows*> tables;
  static NameMap<DataEntryHandler> handlers;
  static NameMap<std::shared_ptr<ListDelegateBase>> listDelegates;
  static NameMap<std::shared_ptr<ListDelegateBase>> chooseDelegates;
  static NameMap<std::shared_ptr<DetailDelegateBase>> detailDelegates;
  // The current user data; replaced by every `init`.
  static std::shared_ptr<UserData> ud;
  // Skill id → the user's talismans carrying it, in talisman order. Survives `init`; changes
  // only through rebuildUserTalismanRelations. Shared ownership, so it never dangles when `ud`
  // is replaced.
  static IdMap<std::vector<std::shared_ptr<UserTalisman>>> skillUserTalismanMap;
};
