/*
 * Makes the key once, on first use, and returns the same text until clear().
 */
#include "domain/gamedata/create_key.h"

#include <random>

const std::string& CreateKey::get() {
  if (key_.empty()) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device random;
    std::uniform_int_distribution<int> digit(0, 15);
    key_.reserve(32);
    for (int i = 0; i < 32; ++i) key_ += kDigits[digit(random)];
  }
  return key_;
}
