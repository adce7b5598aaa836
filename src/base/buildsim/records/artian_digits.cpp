#include "base/buildsim/records/artian_digits.h"

std::int64_t encodeArtianIds(const std::vector<std::int64_t>& digits) {
  // Unsigned arithmetic: a list from outside may overflow, and that must not be undefined.
  std::uint64_t number = 0;
  for (const std::int64_t digit : digits) number = number * 10 + static_cast<std::uint64_t>(digit);
  return static_cast<std::int64_t>(number);
}

std::vector<std::int64_t> decodeArtianIds(std::int64_t number) {
  std::vector<std::int64_t> digits(kArtianDigitCount, 0);
  for (std::size_t i = kArtianDigitCount; i-- > 0;) {
    // Floor division, so a negative number from outside still gives digits 0-9.
    std::int64_t digit = number % 10;
    number /= 10;
    if (digit < 0) {
      digit += 10;
      number -= 1;
    }
    digits[i] = digit;
  }
  return digits;
}

void cleanArtianIds(std::vector<std::int64_t>& digits, std::int64_t weaponId,
                    const ArtianBonusAmount& amount) {
  const std::int64_t type = (weaponId >> 20) - 48;
  if (type < 0 || type >= static_cast<std::int64_t>(kArtianBaseIds.size())) return;
  for (std::size_t i = kArtianFirstRoll; i <= kArtianLastRoll && i < digits.size(); ++i) {
    const std::int64_t roll = digits[i];
    if (roll == 0) continue;
    const bool named = roll >= 1 && roll <= 4;
    if (!named || amount(roll + 2, static_cast<int>(type)) == 0) digits[i] = 0;
  }
}
