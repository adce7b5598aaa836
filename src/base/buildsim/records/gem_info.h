// One decoration entry of a found build, made when a build is summarised or saved.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class GemInfo {
 public:
  // Negative for a template decoration.
  std::int64_t gemId = 0;
  std::int64_t gemSize = 0;
  std::int64_t count = 0;
  std::int64_t decorType = 0;

  // For logs. The decoration's localised name comes from the caller (the interface side passes
  // its decoration-name lookup); template entries need none.
  std::string toString(const std::function<std::string(std::int64_t)>& decorName) const;
  // The same with the localised decoration name; defined by the summaries
  // (summaries/search_records_data.cpp).
  std::string toString() const;
};
