/*
 * Holds Filter's out-of-line helpers: parsing query values, refusing with a log line, range checks
 * on values, reading integer cells, and the dropped-row warning that keepRows writes. Both
 * warnings go through the "Filter" logger and name the filter by its filterKey.
 */
#include "domain/filters/filter.h"

#include <algorithm>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/math_op.h"
#include "base/sdk/formats/td_value.h"

namespace {

const Logger& filterLog() {
  return Logger::get("Filter");
}

std::string valuesText(const FilterValues& values) {
  return tdValueToString(TdValue(values));
}

}  // namespace

FilterValues Filter::parseValues(std::string_view text) {
  FilterValues parsed;
  while (true) {
    const std::size_t comma = text.find(',');
    // substr with npos takes the rest, so the last piece is parsed too; "4," gives [4, 0] because
    // the empty tail is still read.
    parsed.push_back(MathOp::parseInt(text.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return parsed;
}

ListRows Filter::refuse(std::string_view why) const {
  filterLog().warning("filter " + std::string(filterKey()) + " " + valuesText(values) +
                      " keeps no row: " + std::string(why));
  // The empty list is what apply returns on a refusal, so the list shows no rows.
  return {};
}

bool Filter::allIndexesBelow(std::int64_t size) const {
  // Empty values fail, so [] is not a valid index selection even though all_of alone would be
  // true.
  return !values.empty() &&
         std::all_of(values.begin(), values.end(), [size](std::int64_t v) { return v >= 0 && v < size; });
}

std::optional<std::int64_t> Filter::intCell(StoredCell cell) {
  if (cell == nullptr) return std::nullopt;
  // Only the int64 alternative counts; any other variant yields none, like a missing column.
  if (const auto* value = std::get_if<std::int64_t>(cell)) return *value;
  return std::nullopt;
}

const TdIntList* Filter::intListCell(StoredCell cell) {
  return cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
}

void Filter::logDroppedRows(std::size_t count, const std::string& firstError) const {
  filterLog().warning("filter " + std::string(filterKey()) + " dropped " + std::to_string(count) +
                      " row(s) it could not read, first: " + firstError);
}
