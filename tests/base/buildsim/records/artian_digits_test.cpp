// The artian digits of a craftable weapon and the number that carries them.
#include <gtest/gtest.h>

#include "base/buildsim/records/artian_digits.h"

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

TEST(ArtianDigits, CleaningClearsTheRollsThatGiveNothingOnTheNewWeaponsType) {
  // Bonus 6 (element, roll digit 4) gives nothing on the bowguns; everything else gives 5.
  const ArtianBonusAmount amount = [](std::int64_t bonus, int type) -> std::int64_t {
    if (bonus == 6 && (type == 11 || type == 12)) return 0;
    return bonus >= 3 && bonus <= 6 ? 5 : 0;
  };
  const std::int64_t longsword = kArtianBaseIds[0][0];
  const std::int64_t heavyBowgun = kArtianBaseIds[12][1];
  const struct {
    std::vector<std::int64_t> digits;
    std::int64_t weapon;
    std::vector<std::int64_t> cleaned;
  } cases[] = {
      // Part digits (0-5) stay, also a part bonus of 4 on a bowgun; element rolls go.
      {{8, 1, 4, 0, 2, 4, 4, 1, 4, 3, 2}, heavyBowgun, {8, 1, 4, 0, 2, 4, 0, 1, 0, 3, 2}},
      {{8, 1, 4, 0, 2, 4, 4, 1, 4, 3, 2}, longsword, {8, 1, 4, 0, 2, 4, 4, 1, 4, 3, 2}},
      // Digits that name no roll (only an outside number holds them) are cleared.
      {{0, 0, 0, 0, 0, 0, 5, 9, 0, 1, 0}, longsword, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      // A short list keeps its length; an id of no weapon type changes nothing.
      {{0, 0, 0, 0, 0, 0, 4, 4}, heavyBowgun, {0, 0, 0, 0, 0, 0, 0, 0}},
      {{0, 0, 0, 0, 0, 0, 4, 9, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 4, 9, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    std::vector<std::int64_t> digits = c.digits;
    cleanArtianIds(digits, c.weapon, amount);
    EXPECT_EQ(digits, c.cleaned) << c.weapon;
  }
}

}  // namespace
