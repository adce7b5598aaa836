/*
 * Finds a language code's place in the chooser's list by linear search, giving −1 when the code is
 * absent.
 */
#include "domain/pages/home/first_run_languages.h"

#include <algorithm>

namespace first_run_languages {

int indexOf(std::string_view code) {
  const auto it = std::find(kCodes.begin(), kCodes.end(), code);
  return it == kCodes.end() ? -1 : static_cast<int>(it - kCodes.begin());
}

}  // namespace first_run_languages
