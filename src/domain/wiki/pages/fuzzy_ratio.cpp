/*
 * Computes the search similarity ratio from the longest common subsequence. RatioQuery builds,
 * once per query, a bit mask per distinct code unit marking its positions. lcs runs the
 * bit-parallel update over each text and counts zero bits, and ratio and fuzzyRatio turn that
 * count into a 0–100 score with integer half-up rounding.
 */
#include "domain/wiki/pages/fuzzy_ratio.h"

#include <algorithm>
#include <bit>

namespace {

constexpr std::size_t kWordBits = 64;

int ratioOf(std::size_t lcs, std::size_t total) {
  if (total == 0) return 100;
  // Example: an LCS of 1 with n of 3 gives (400 + 3) / 6 = 67, which is 66.67 rounded.
  return static_cast<int>((400 * static_cast<std::uint64_t>(lcs) + total) /
                          (2 * static_cast<std::uint64_t>(total)));
}

}  // namespace

RatioQuery::RatioQuery(std::u16string_view query)
    : size_(query.size()), words_((query.size() + kWordBits - 1) / kWordBits), asciiSlot_(128, -1) {
  const auto slotFor = [&](char16_t unit) -> std::int32_t {
    if (unit < 128) {
      if (asciiSlot_[unit] < 0) {
        // Slots are numbered in order of first appearance, and each adds words_ zeroed words. For
        // example, "aba" gives 'a' slot 0 with bits 0b101 and 'b' slot 1 with 0b010.
        asciiSlot_[unit] = static_cast<std::int32_t>(masks_.size() / words_);
        masks_.resize(masks_.size() + words_, 0);
      }
      return asciiSlot_[unit];
    }
    for (const auto& [u, slot] : others_) {
      if (u == unit) return slot;
    }
    const auto slot = static_cast<std::int32_t>(masks_.size() / words_);
    masks_.resize(masks_.size() + words_, 0);
    others_.emplace_back(unit, slot);
    return slot;
  };
  for (std::size_t i = 0; i < query.size(); ++i) {
    const std::int32_t slot = slotFor(query[i]);
    masks_[static_cast<std::size_t>(slot) * words_ + i / kWordBits] |= std::uint64_t{1} << (i % kWordBits);
  }
  // Sorted only after all slots exist, for the binary search in masksOf; each pair keeps its own
  // slot.
  std::sort(others_.begin(), others_.end());
}

const std::uint64_t* RatioQuery::masksOf(char16_t unit) const {
  std::int32_t slot = -1;
  if (unit < 128) {
    slot = asciiSlot_[unit];
  } else {
    // Pairing with −1, which is below every slot, finds the unit's only entry.
    const auto it = std::lower_bound(others_.begin(), others_.end(), std::make_pair(unit, std::int32_t{-1}));
    if (it != others_.end() && it->first == unit) slot = it->second;
  }
  return slot < 0 ? nullptr : masks_.data() + static_cast<std::size_t>(slot) * words_;
}

std::size_t RatioQuery::lcs(std::u16string_view text) const {
  if (size_ == 0 || text.empty()) return 0;
  if (words_ == 1) {
    // Queries up to 64 units, the usual case: one word, no carry between words.
    std::uint64_t v = ~std::uint64_t{0};
    for (const char16_t unit : text) {
      if (const std::uint64_t* m = masksOf(unit)) v = (v + (v & *m)) | (v & ~*m);
    }
    // Masks off the bits above the query length. A 64-unit query needs the full mask, since
    // shifting by 64 is undefined.
    const std::uint64_t live = size_ == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << size_) - 1;
    return static_cast<std::size_t>(std::popcount(~v & live));
  }
  // V holds a 0 bit at each query position that ends a longer common subsequence (Hyyrö's
  // bit-vector form): V' = (V + (V & M)) | (V & ~M), the addition carrying across the words.
  std::vector<std::uint64_t> v(words_, ~std::uint64_t{0});
  for (const char16_t unit : text) {
    const std::uint64_t* m = masksOf(unit);
    if (m == nullptr) continue;  // V & M is empty: V stays as it is
    std::uint64_t carry = 0;
    for (std::size_t w = 0; w < words_; ++w) {
      const std::uint64_t u = v[w] & m[w];
      const std::uint64_t withCarry = v[w] + carry;
      // Unsigned wrap shows each overflow: carry1 comes from adding the carry, carry2 from adding
      // u.
      const std::uint64_t carry1 = withCarry < carry ? 1 : 0;
      const std::uint64_t sum = withCarry + u;
      const std::uint64_t carry2 = sum < u ? 1 : 0;
      carry = carry1 | carry2;
      v[w] = sum | (v[w] & ~m[w]);
    }
  }
  std::size_t zeros = 0;
  for (std::size_t w = 0; w < words_; ++w) {
    const std::size_t bits = std::min(kWordBits, size_ - w * kWordBits);
    const std::uint64_t live = bits == kWordBits ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    zeros += static_cast<std::size_t>(std::popcount(~v[w] & live));
  }
  return zeros;
}

int RatioQuery::ratio(std::u16string_view text) const {
  return ratioOf(lcs(text), size_ + text.size());
}

int fuzzyRatio(std::u16string_view a, std::u16string_view b) {
  // The shorter text as the query: fewer words per step.
  if (a.size() > b.size()) std::swap(a, b);
  return RatioQuery(a).ratio(b);
}
