/*
 * Links the rows of loaded tables along their relations and packs slot sizes into small keys. For
 * each relation with targets, every target row gets a list named after the source, and every
 * source row gets one per target. Each value in a source row's link column is looked up among the
 * target rows by first-column id. The source row then goes on each match's list, and the match
 * goes on the source row's list. Id indexes are built once per target table and shared by
 * relations. A relation without targets raises one data-incomplete warning through the installed
 * hook.
 */
#include "sdk/formats/td_op.h"

#include <unordered_map>

#include "sdk/core/errors.h"
#include "sdk/core/logger.h"
#include "sdk/formats/data_td.h"

namespace {

// A function-local static, so the hook exists on first use. It stays empty until one is set.
TdOp::WarningHook& warningHook() {
  static TdOp::WarningHook hook;
  return hook;
}

// The rows of one target table by id, every row of a repeated id, in table order: the same
// lists a walk over all target rows would find, without the walk per value.
struct RowsById {
  std::unordered_map<TdValue, int, TdValueHash> first;  // id → first row index
  std::vector<int> next;                                // row index → next row of the same id, or −1

  // Rows are visited from last to first, and each earlier row with the same id becomes the head,
  // pointing at the previous head. So chains run in table order: an id on rows 1, 4 and 7 gives
  // first=1, next[1]=4, next[4]=7, next[7]=-1. Rows without values are left out.
  explicit RowsById(const DataTD& table) : next(table.size(), -1) {
    first.reserve(table.size());
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
      const DataTDRow& row = table[static_cast<std::size_t>(i)];
      if (row.values.empty()) continue;
      auto [it, inserted] = first.try_emplace(row.values[0], i);
      if (!inserted) {
        next[static_cast<std::size_t>(i)] = it->second;
        it->second = i;
      }
    }
  }
};

// One target of a relation: the source column holding the ids, the target table, its shared index,
// and cached pointers to each target row's back list.
struct LinkTarget {
  int column;
  const DataTD* table;
  const RowsById* index;
  // Per target row: its list under the source's name.
  std::vector<std::vector<DataTDRow*>*> backLists;
};

}  // namespace

TdOp::WarningHook TdOp::setDataIncompleteHook(WarningHook hook) {
  // Returns the previous hook, so a caller can put it back.
  return std::exchange(warningHook(), std::move(hook));
}

void TdOp::addExtField(DataTD& table, const std::string& name) {
  for (const auto& row : table.rows()) {
    // The ext map is created on first need. try_emplace leaves an existing list untouched, so
    // links already made under that name stay.
    if (!row->ext) row->ext = std::make_shared<TdExtMap>();
    row->ext->try_emplace(name);
  }
}

void TdOp::loadRelations(const std::vector<TDRelation>& relations, const TdTableLookup& lookup) {
  const Logger& log = Logger::get("Dizezo");
  int emptyRelations = 0;
  std::unordered_map<const DataTD*, std::unique_ptr<RowsById>> indexes;

  for (const TDRelation& relation : relations) {
    // Relations without targets are only counted. They do not link, but they trigger the warning
    // at the end.
    if (relation.targets.empty()) {
      ++emptyRelations;
      continue;
    }
    DataTD* source = lookup(relation.sourceName + ".td");
    // A missing source table is logged and skipped, and it does not count as incomplete data.
    if (source == nullptr) {
      log.fine("Relation Failed: " + relation.sourceName);
      continue;
    }
    try {
      // All the lists are added before any linking, so the find(...)->second lookups below always
      // find their entry on every row.
      for (const auto& [column, target] : relation.targets) {
        addExtField(*target.table, relation.sourceName);
        addExtField(*source, target.name);
      }

      std::vector<LinkTarget> links;
      links.reserve(relation.targets.size());
      for (const auto& [column, target] : relation.targets) {
        // The index is cached by table pointer, so several relations into one table build it once.
        auto& index = indexes[target.table];
        if (!index) index = std::make_unique<RowsById>(*target.table);
        LinkTarget link{column, target.table, index.get(), {}};
        link.backLists.reserve(target.table->size());
        // Each target row's back list is found once, so a match costs a vector index instead of a
        // map lookup.
        for (const auto& row : target.table->rows()) {
          link.backLists.push_back(&row->ext->find(relation.sourceName)->second);
        }
        links.push_back(std::move(link));
      }

      for (const auto& sourceRow : source->rows()) {
        DataTDRow* from = sourceRow.get();
        for (std::size_t t = 0; t < links.size(); ++t) {
          const LinkTarget& link = links[t];
          auto& forward = from->ext->find(relation.targets[t].second.name)->second;
          const auto bind = [&](const TdValue& value) {
            auto it = link.index->first.find(value);
            if (it == link.index->first.end()) return;
            // Every row sharing the id is linked, in table order, in both directions.
            for (int i = it->second; i >= 0; i = link.index->next[static_cast<std::size_t>(i)]) {
              link.backLists[static_cast<std::size_t>(i)]->push_back(from);
              forward.push_back(&(*link.table)[static_cast<std::size_t>(i)]);
            }
          };
          const TdValue& cell = from->value(static_cast<std::size_t>(link.column));
          // A list cell links each of its elements separately; any other cell is looked up as it
          // is.
          if (const auto* ints = std::get_if<TdIntList>(&cell)) {
            for (std::int64_t v : *ints) bind(TdValue(v));
          } else if (const auto* doubles = std::get_if<TdDoubleList>(&cell)) {
            for (double v : *doubles) bind(TdValue(v));
          } else if (const auto* texts = std::get_if<TdTextList>(&cell)) {
            for (const std::string& v : *texts) bind(TdValue(v));
          } else {
            bind(cell);
          }
        }
      }
      log.fine("Relation Loaded: " + relation.sourceName);
    } catch (const std::exception& e) {
      // Links made before the error stay; the other relations still link.
      log.severe("Exception: " + std::string(e.what()) + ", \n");
    }
  }

  // The warning is sent once per call, however many relations were empty, and only when a hook is
  // set.
  if (emptyRelations > 0 && warningHook()) {
    warningHook()("loc_common_app_data_need_update", "数据不完整，请在菜单中点击数据版本更新!");
  }
}

int TdOp::toSlotKey(std::span<const std::int64_t> sizes) {
  // Fewer than three sizes throw RangeError; sizes past the third are ignored.
  if (sizes.size() < 3) throw RangeError("slot key: " + std::to_string(sizes.size()) + " sizes, 3 needed");
  // Each size takes three bits, so sizes 0 to 7 come back unchanged through getSlotLevels. For
  // example, {4, 2, 1} gives 4 + (2<<3) + (1<<6) = 4 + 16 + 64 = 84.
  return static_cast<int>(sizes[0] | sizes[1] << 3 | sizes[2] << 6);
}

// Unpacks the three 3-bit fields in order: 84 gives {4, 2, 1}.
std::array<int, 3> TdOp::getSlotLevels(int slotKey) {
  return {slotKey & 7, (slotKey >> 3) & 7, (slotKey >> 6) & 7};
}

int TdOp::getSlotNumL1(int slotKey) {
  int n = 0;
  // Counts sizes 1 to 3, skipping 0 and 4 or more: key 84 gives 2.
  for (int size : getSlotLevels(slotKey)) n += size >= 1 && size <= 3;
  return n;
}

int TdOp::getSlotNumL2(int slotKey) {
  int n = 0;
  // Counts sizes of 4 or more: key 84 gives 1.
  for (int size : getSlotLevels(slotKey)) n += size >= 4;
  return n;
}
