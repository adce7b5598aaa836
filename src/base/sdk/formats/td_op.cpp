#include "base/sdk/formats/td_op.h"

#include <unordered_map>

#include "base/sdk/core/errors.h"
#include "base/sdk/core/log_repeat_scope.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td.h"

namespace {

TdOp::WarningHook& warningHook() {
  static TdOp::WarningHook hook;
  return hook;
}

// The rows of one target table by id, every row of a repeated id, in table order: the same
// lists a walk over all target rows would find, without the walk per value.
class RowsById {
 public:
  explicit RowsById(const DataTD& table) : next_(table.size(), -1) {
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i) {
      const DataTDRow& row = table[static_cast<std::size_t>(i)];
      if (row.values.empty()) continue;
      int* head = nullptr;
      if (const auto* id = std::get_if<std::int64_t>(&row.values[0])) {
        head = &ints_.try_emplace(*id, -1).first->second;
      } else {
        head = &others_.try_emplace(row.values[0], -1).first->second;
      }
      next_[static_cast<std::size_t>(i)] = *head;
      *head = i;
    }
  }

  // The first row of that id, −1 when there is none. Integer ids, nearly all of them, go through
  // a map of plain integers; the kind still counts, since other kinds live in the other map.
  int first(std::int64_t id) const {
    auto it = ints_.find(id);
    return it == ints_.end() ? -1 : it->second;
  }
  int first(const TdValue& id) const {
    if (const auto* v = std::get_if<std::int64_t>(&id)) return first(*v);
    auto it = others_.find(id);
    return it == others_.end() ? -1 : it->second;
  }
  // The next row of the same id, −1 after the last.
  int next(int row) const { return next_[static_cast<std::size_t>(row)]; }

 private:
  std::unordered_map<std::int64_t, int> ints_;
  std::unordered_map<TdValue, int, TdValueHash> others_;
  std::vector<int> next_;
};

// Calls f(first matching row or −1) for each value a cell names: every element of a list, or the
// cell itself.
template <typename F>
void forEachValue(const TdValue& cell, const RowsById& index, F&& f) {
  if (const auto* ints = std::get_if<TdIntList>(&cell)) {
    for (std::int64_t v : *ints) f(index.first(v));
  } else if (const auto* doubles = std::get_if<TdDoubleList>(&cell)) {
    for (double v : *doubles) f(index.first(TdValue(v)));
  } else if (const auto* texts = std::get_if<TdTextList>(&cell)) {
    for (const std::string& v : *texts) f(index.first(TdValue(v)));
  } else {
    f(index.first(cell));
  }
}

struct LinkTarget {
  std::size_t column;
  const std::string* name;
  const DataTD* table;
  const RowsById* index;
  // Per target row: its list under the source's name, and how many links it will receive.
  std::vector<std::vector<DataTDRow*>*> backLists;
  std::vector<std::uint32_t>* backCounts;
};

// Links one relation whose lists exist. Two passes: the first resolves every value once and counts
// the links each target row receives, so every list grows once; the second appends.
void linkRows(const DataTD& source, std::vector<LinkTarget>& links) {
  std::vector<int> heads;
  for (const DataTDRow* from : source.rows()) {
    for (const LinkTarget& link : links) {
      forEachValue(from->value(link.column), *link.index, [&](int head) {
        heads.push_back(head);
        for (int i = head; i >= 0; i = link.index->next(i)) ++(*link.backCounts)[static_cast<std::size_t>(i)];
      });
    }
  }
  for (LinkTarget& link : links) {
    for (std::size_t i = 0; i < link.backLists.size(); ++i) {
      auto& count = (*link.backCounts)[i];
      if (count > 0) link.backLists[i]->reserve(link.backLists[i]->size() + count);
      count = 0;  // links sharing this target table reserve once
    }
  }

  std::size_t h = 0;
  for (DataTDRow* from : source.rows()) {
    for (const LinkTarget& link : links) {
      const TdValue& cell = from->value(link.column);
      std::size_t n = 1;
      if (const auto* ints = std::get_if<TdIntList>(&cell)) n = ints->size();
      if (const auto* doubles = std::get_if<TdDoubleList>(&cell)) n = doubles->size();
      if (const auto* texts = std::get_if<TdTextList>(&cell)) n = texts->size();
      std::size_t found = 0;
      for (std::size_t k = h; k < h + n; ++k) {
        for (int i = heads[k]; i >= 0; i = link.index->next(i)) ++found;
      }
      if (found > 0) {
        auto& forward = from->ext->find(*link.name)->second;
        forward.reserve(forward.size() + found);
        for (std::size_t k = h; k < h + n; ++k) {
          for (int i = heads[k]; i >= 0; i = link.index->next(i)) {
            link.backLists[static_cast<std::size_t>(i)]->push_back(from);
            forward.push_back(&(*link.table)[static_cast<std::size_t>(i)]);
          }
        }
      }
      h += n;
    }
  }
}

}  // namespace

TdOp::WarningHook TdOp::setDataIncompleteHook(WarningHook hook) {
  return std::exchange(warningHook(), std::move(hook));
}

void TdOp::addExtField(DataTD& table, const std::string& name) {
  for (DataTDRow* row : table.rows()) row->extMap().try_emplace(name);
}

void TdOp::loadRelations(const std::vector<TDRelation>& relations, const TdTableLookup& lookup) {
  const Logger& log = Logger::get("Dizezo");
  // One table may be the source of many relations: its line is written once, with a count.
  const LogRepeatScope repeats;
  int emptyRelations = 0;
  std::unordered_map<const DataTD*, std::unique_ptr<RowsById>> indexes;

  for (const TDRelation& relation : relations) {
    if (relation.targets.empty()) {
      ++emptyRelations;
      continue;
    }
    DataTD* source = lookup(relation.sourceName + ".td");
    if (source == nullptr) {
      log.fine("Relation Failed: " + relation.sourceName);
      continue;
    }
    try {
      for (const auto& [column, target] : relation.targets) {
        addExtField(*target.table, relation.sourceName);
        addExtField(*source, target.name);
      }

      std::vector<LinkTarget> links;
      links.reserve(relation.targets.size());
      std::unordered_map<const DataTD*, std::vector<std::uint32_t>> backCounts;
      for (const auto& [column, target] : relation.targets) {
        auto& index = indexes[target.table];
        if (!index) index = std::make_unique<RowsById>(*target.table);
        auto& counts = backCounts[target.table];
        counts.assign(target.table->size(), 0);
        LinkTarget link{
            static_cast<std::size_t>(column), &target.name, target.table, index.get(), {}, &counts};
        link.backLists.reserve(target.table->size());
        for (const DataTDRow* row : target.table->rows()) {
          link.backLists.push_back(&row->ext->find(relation.sourceName)->second);
        }
        links.push_back(std::move(link));
      }
      linkRows(*source, links);
      log.fine("Relation Loaded: " + relation.sourceName);
    } catch (const std::exception& e) {
      // Links made before the error stay; the other relations still link.
      log.severe("Exception: " + std::string(e.what()) + ", \n");
    }
  }

  if (emptyRelations > 0 && warningHook()) {
    warningHook()("loc_common_app_data_need_update", "数据不完整，请在菜单中点击数据版本更新!");
  }
}

int TdOp::toSlotKey(std::span<const std::int64_t> sizes) {
  if (sizes.size() < 3) throw RangeError("slot key: " + std::to_string(sizes.size()) + " sizes, 3 needed");
  return static_cast<int>(sizes[0] | sizes[1] << 3 | sizes[2] << 6);
}

std::array<int, 3> TdOp::getSlotLevels(int slotKey) {
  return {slotKey & 7, (slotKey >> 3) & 7, (slotKey >> 6) & 7};
}

int TdOp::getSlotNumL1(int slotKey) {
  int n = 0;
  for (int size : getSlotLevels(slotKey)) n += size >= 1 && size <= 3;
  return n;
}

int TdOp::getSlotNumL2(int slotKey) {
  int n = 0;
  for (int size : getSlotLevels(slotKey)) n += size >= 4;
  return n;
}
