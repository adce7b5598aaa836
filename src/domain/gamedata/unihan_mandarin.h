// The Mandarin reading table, generated at build time from the Unicode Han database
// (tools/unihan): Han code points in ascending order, for each the index of its toneless pinyin
// syllable (first reading only), and the sorted list of those syllables.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace detail {

std::span<const std::uint32_t> hanCodePoints();
// Parallel to hanCodePoints(): indexes into pinyinSyllables().
std::span<const std::uint16_t> hanSyllableIndexes();
// Lower case, tone marks removed, "ü" written "v"; sorted.
std::span<const std::string_view> pinyinSyllables();

}  // namespace detail
