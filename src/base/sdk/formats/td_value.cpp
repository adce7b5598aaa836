/*
 * Hashes and prints TdValue cells by visiting the held alternative. The hash first hashes the
 * content, folding list elements in one by one, and then folds in the alternative's index, so the
 * kind takes part as TdValue's equality needs.
 */
#include "base/sdk/formats/td_value.h"

#include <charconv>
#include <functional>
#include <string_view>

namespace {

std::size_t mix(std::size_t seed, std::size_t h) {
  // Folds h into seed with shifts and an added constant, so the result depends on the order of the
  // folded values.
  return seed ^ (h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <typename T>
std::size_t hashList(const std::vector<T>& list) {
  // Seeding with the size starts lists of different lengths from different values, and the empty
  // list hashes to 0.
  std::size_t h = list.size();
  for (const auto& e : list) h = mix(h, std::hash<T>{}(e));
  return h;
}

std::string doubleText(double d) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, res.ptr);
}

template <typename T, typename F>
std::string listText(const std::vector<T>& list, F&& text) {
  std::string s = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) s += ", ";
    s += text(list[i]);
  }
  return s + "]";
}

}  // namespace

std::size_t TdValueHash::operator()(const TdValue& v) const noexcept {
  const std::size_t h = std::visit(
      [](const auto& x) -> std::size_t {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double> ||
                             std::is_same_v<T, std::string>) {
          return std::hash<T>{}(x);
        } else {
          return hashList(x);
        }
      },
      v);
  // The index separates kinds whose content hashes coincide, such as a monostate and an empty
  // list, which both hash to 0 above.
  return mix(h, v.index());
}

std::string tdValueToString(const TdValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "null";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return std::to_string(x);
        } else if constexpr (std::is_same_v<T, double>) {
          return doubleText(x);
        } else if constexpr (std::is_same_v<T, std::string>) {
          // Texts print without quotes, so the text "7" and the integer 7 both print as 7.
          return x;
        } else if constexpr (std::is_same_v<T, TdIntList>) {
          return listText(x, [](std::int64_t e) { return std::to_string(e); });
        } else if constexpr (std::is_same_v<T, TdDoubleList>) {
          return listText(x, doubleText);
        } else {
          return listText(x, [](const std::string& e) { return e; });
        }
      },
      v);
}
