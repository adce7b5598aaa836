// One cell of a TD table.
//
// A cell holds no value (a conversion that failed), an integer, a floating-point number, a text
// or a list of one of the three. Ids are cells too and compare by value *and* kind, so the
// integer 7 and the text "7" are different ids (std::variant's equality does exactly that).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using TdIntList = std::vector<std::int64_t>;
using TdDoubleList = std::vector<double>;
using TdTextList = std::vector<std::string>;

using TdValue =
    std::variant<std::monostate, std::int64_t, double, std::string, TdIntList, TdDoubleList, TdTextList>;

// Hash that agrees with TdValue's equality (kind and value), for the id indexes.
struct TdValueHash {
  std::size_t operator()(const TdValue& v) const noexcept;
};

// Readable form for diagnostics: 7, 0.5, abc, [1, 2], null.
std::string tdValueToString(const TdValue& v);
