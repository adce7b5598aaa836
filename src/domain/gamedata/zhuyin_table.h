// The pinyin-to-zhuyin syllable table (hand-written; see zhuyin_table.cpp).
#pragma once

#include <span>
#include <string_view>

namespace detail {

struct ZhuyinEntry {
  std::string_view pinyin;
  std::string_view zhuyin;
};
// Sorted by pinyin.
std::span<const ZhuyinEntry> zhuyinTable();

}  // namespace detail
