// Game tables made in memory for the cache tests, served to the cache as the loaded data set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/td_text_writer.h"
#include "domain/gamedata/cache.h"

class GameTables {
 public:
  GameTables() {
    Cache::setTableSource([this](std::string_view id) -> DataTD* {
      const auto it = tables_.find(id);
      return it == tables_.end() ? nullptr : it->second.get();
    });
    Cache::tables = {};
  }
  ~GameTables() {
    Cache::setTableSource(nullptr);
    Cache::tables = {};
  }
  GameTables(const GameTables&) = delete;
  GameTables& operator=(const GameTables&) = delete;

  // Loads the table under `name` + ".td", replacing one loaded before.
  DataTD& add(const std::string& name, std::vector<TdColumn> columns,
              const std::vector<std::vector<TdValue>>& rows) {
    TdTextWriter writer(std::move(columns));
    for (const auto& row : rows) writer.addRow(row);
    return addText(name, writer.text());
  }
  DataTD& addText(const std::string& name, const std::string& text) {
    auto table = std::make_unique<DataTD>();
    table->load(text);
    auto& slot = tables_[name + ".td"];
    slot = std::move(table);
    return *slot;
  }
  void remove(const std::string& name) { tables_.erase(name + ".td"); }
  DataTD* find(const std::string& name) {
    const auto it = tables_.find(name + ".td");
    return it == tables_.end() ? nullptr : it->second.get();
  }

 private:
  std::map<std::string, std::unique_ptr<DataTD>, std::less<>> tables_;
};

inline TdValue I(std::int64_t v) {
  return TdValue(v);
}
inline TdValue L(std::initializer_list<std::int64_t> v) {
  return TdValue(TdIntList(v));
}
inline TdValue D(double v) {
  return TdValue(v);
}
inline TdValue DL(std::initializer_list<double> v) {
  return TdValue(TdDoubleList(v));
}
inline TdValue S(std::string v) {
  return TdValue(std::move(v));
}

// Row ids of a list of rows.
inline std::vector<std::int64_t> rowIds(const std::vector<DataTDRow*>& rows) {
  std::vector<std::int64_t> ids;
  for (const DataTDRow* row : rows) ids.push_back(std::get<std::int64_t>(row->values[0]));
  return ids;
}
// Row ids of the rows related to `row` under `table`; {-1} when no list was made.
inline std::vector<std::int64_t> relatedIds(const DataTDRow& row, std::string_view table) {
  const auto* list = row.related(table);
  return list == nullptr ? std::vector<std::int64_t>{-1} : rowIds(*list);
}
