// Rows for the filter tests: small in-memory tables, related rows hung on them as the relation
// engine would (every row of a related table gets its list, maybe empty), and the ids a filter
// keeps.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/filters/filter.h"
#include "domain/filters/row_ids.h"
#include "domain/gamedata/game_tables.h"

inline ListRows rowsOf(const DataTD& table) {
  ListRows rows;
  for (const DataTDRow* row : table.rows()) rows.emplace_back(*row);
  return rows;
}

// The ids `filter` keeps of `rows` with `values`.
inline std::vector<std::int64_t> kept(Filter& filter, FilterValues values, const ListRows& rows) {
  filter.values = std::move(values);
  return idsOf(filter.apply(rows, nullptr));
}

// Gives every row of `table` an empty list of related `relatedTable` rows.
inline void addRelation(DataTD& table, const std::string& relatedTable) {
  for (DataTDRow* row : table.rows()) row->extMap().try_emplace(relatedTable);
}

// Hangs `to` on `from` under `relatedTable`.
inline void link(DataTDRow& from, const std::string& relatedTable, DataTDRow& to) {
  from.extMap()[relatedTable].push_back(&to);
}

inline DataTDRow& rowById(DataTD& table, std::int64_t id) {
  for (DataTDRow* row : table.rows()) {
    if (row->id() == TdValue(id)) return *row;
  }
  throw std::out_of_range("no row " + std::to_string(id));
}

using Ids = std::vector<std::int64_t>;
