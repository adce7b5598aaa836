// The similarity ratio the wiki's global search ranks its matches by: 100 × (n − d) / n, rounded
// half up, where n = |a| + |b| and d is the number of insertions and deletions that turn one text
// into the other (the edit distance in which a substitution costs 2). Since d = n − 2 × LCS, the
// ratio is computed as round(200 × LCS / n) in integers: (400 × LCS + n) div 2n.
//
// Lengths and characters are UTF-16 code units, as the interface's texts count them; the ratio
// compares the texts as they are (the search lower-cases only for its matching). The longest
// common subsequence is computed bit-parallel over the query, 64 code units per machine word, so
// a query of any length costs about |text| × ⌈|query| / 64⌉ word steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The ratio of two texts, 0 to 100; two empty texts are equal (100).
int fuzzyRatio(std::u16string_view a, std::u16string_view b);

// A query prepared once for the ratios against many texts.
class RatioQuery {
 public:
  explicit RatioQuery(std::u16string_view query);

  std::size_t size() const { return size_; }
  // The length of the longest common subsequence of the query and `text`.
  std::size_t lcs(std::u16string_view text) const;
  // fuzzyRatio(query, text).
  int ratio(std::u16string_view text) const;

 private:
  // The match mask words of a code unit, or null when the query does not contain it.
  const std::uint64_t* masksOf(char16_t unit) const;

  std::size_t size_;
  std::size_t words_;
  // Mask words per distinct code unit, `words_` each; ASCII units by direct index, others sorted.
  std::vector<std::uint64_t> masks_;
  std::vector<std::int32_t> asciiSlot_;                    // 128 entries, −1 for none
  std::vector<std::pair<char16_t, std::int32_t>> others_;  // sorted by unit
};
