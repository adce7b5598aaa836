// The plain lookup of interface keys without default text, arguments or tags: the names of the
// languages on the settings page and in the first-run language chooser.
#pragma once

#include <string>
#include <string_view>

class LocalizationKeys {
 public:
  // The key's text, else the English text with "*", else the key itself.
  static std::string getLocalizedString(std::string_view key);
  // The text of "loc_lang_" + the code as the service client writes it ("chs", "jp" …); a
  // language without a name shows its key.
  static std::string getLanguageName(std::string_view languageCode);
};
