// Lists of a given size in JSON text, for the tests of what one save may carry.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

// Starred addresses, all different, whose JSON text is exactly `bytes` long (at least 64).
inline nlohmann::ordered_json starListOfBytes(std::size_t bytes) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  std::size_t size = 2;  // "[]"
  for (std::size_t i = 0;; ++i) {
    const std::string star = "app://enddrawer/detail/skilldata?id=" + std::to_string(100000000 + i);
    const std::size_t more = star.size() + 2 + (list.empty() ? 0 : 1);
    if (size + more > bytes) break;
    list.push_back(star);
    size += more;
  }
  // The last one made longer by what is missing.
  list.back() = list.back().get<std::string>() + std::string(bytes - size, '0');
  return list;
}
