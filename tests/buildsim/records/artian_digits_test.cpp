// The artian digits of a craftable weapon and the number that carries them.
#include <gtest/gtest.h>

#include "buildsim/records/artian_digits.h"

namespace {

using Digits = std::vector<std::int64_t>;

TEST(ArtianDigits, NumbersAndDigitsConvertBothWays) {
  const struct {
    std::int64_t number;
    Digits digits;
  } cases[] = {
      {0, Digits(11, 0)},
      {1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {12345678901, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
      {10000000000, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {99999999999, Digits(11, 9)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decodeArtianIds(c.number), c.digits) << c.number;
    EXPECT_EQ(encodeArtianIds(c.digits), c.number) << c.number;
  }
  // More than eleven digits keep the lowest eleven; numbers from outside never give a digit
  // outside 0-9.
  EXPECT_EQ(decodeArtianIds(100000000000), Digits(11, 0));
  EXPECT_EQ(encodeArtianIds(decodeArtianIds(123456789012345)), 123456789012345 % 100000000000);
  for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{-98765}, INT64_MIN, INT64_MAX}) {
    for (const std::int64_t d : decodeArtianIds(outside)) {
      EXPECT_GE(d, 0) << outside;
      EXPECT_LE(d, 9) << outside;
    }
  }
}

TEST(ArtianDigits, OnlyTheFortyTwoBaseWeaponsAreArtian) {
  EXPECT_TRUE(isArtianBaseId(50331797));
  EXPECT_TRUE(isArtianBaseId(63963301));
  EXPECT_FALSE(isArtianBaseId(63963298));
  EXPECT_FALSE(isArtianBaseId(0));
}

}  // namespace
