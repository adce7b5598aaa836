// The starred-entries filter: keeps only the rows the user starred, or only the others.
//
// Starred entries are stored as the entries' own app:// addresses, whose last path segment names
// the table and whose "id" parameter holds the entry id. Each apply turns the starred addresses
// of this filter's table into one id set, then tests every row against it; an address of another
// table never counts (its last segment must equal the table word exactly).
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "domain/filters/filter.h"

class StarFilter : public Filter {
 public:
  // Rows of `table`; a row's id is the entry id that the table's registered entry descriptor
  // gives (the row's first cell when none is registered).
  explicit StarFilter(std::string table);
  // The user's saved talismans, starred under "talisman" by their own id.
  static std::shared_ptr<StarFilter> customamulet();

  // [0]: starred rows only; any other first value: rows that are not starred; empty: every row.
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "my_stars"; }

  const std::string& starTable() const { return starTable_; }
  // The ids that the starred addresses of this table name, from `urls`; an "id" that is missing
  // or no integer counts as 0, and an address that cannot be split is skipped.
  std::unordered_set<std::int64_t> starredIds(const std::vector<std::string>& urls) const;
  // The signed-in user's starred addresses (none without user data).
  static const std::vector<std::string>& starredUrls();

 private:
  StarFilter(std::string starTable, std::string entryTable);

  std::string starTable_;
  // The table whose entry descriptor gives the ids; empty: the row's own id.
  std::string entryTable_;
};
