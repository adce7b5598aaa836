// The localisation tables: three process-wide maps from text key to text, filled from the
// "#i18n" tables of a loaded data set, and the lookups over them.
//
// Interface tables ("#i18n_ui" and the interface markers in their names) follow the application
// language; the other tables follow the data language, and the second data language has a map
// of its own. Tables whose names begin with "en" fill the fallback map, which a reload only adds
// to. The maps are written by the data load (off the interface thread, before anything reads
// them) and only read afterwards.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/sdk/data/printf_format.h"

class AssetBundle;
class DataTD;

class I18nManager {
 public:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  using TextMap = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

  // Interface texts of the application language and data texts of the data language.
  static TextMap cachedi18n;
  // Data texts of the second data language.
  static TextMap cachedSecondi18n;
  // Texts of the "en" tables; never emptied.
  static TextMap cachedi18nFallback;
  // Markers besides "#i18n_ui" that make a table an interface table; set before each load.
  static std::vector<std::string> cachedInterfaceFiles;
  // Missing keys for the developer page; nothing adds to it yet.
  static TextMap debugKeyMissing;

  // True when the name contains "#i18n_ui" or one of the interface markers.
  static bool isInterfaceFile(std::string_view name);

  // Before a load: empties the current and second maps and fills the current one with the
  // interface table of `appLang` in the installed set's `folder` (and an empty fallback map with
  // the "en" one), so the first screens speak the language before the data set is loaded. A table
  // that cannot be read is logged and skipped.
  static void preloadInterface(const AssetBundle& bundle, std::string_view folder, std::string_view appLang);

  // Refills the current and second maps (and adds to the fallback map) from the "#i18n" tables of
  // the load cache, in load order, and removes every "#i18n" table from the load cache.
  static void reloadI18n();

  struct Options {
    std::optional<FormatArgs> args = std::nullopt;  // formatted printf-style when given
    std::optional<std::string> defaultValue = std::nullopt;
    bool second = false;  // look in the second-language map instead of the current one
  };
  // The key's text in the current (or second) map; when that is missing or empty, the fallback
  // text followed by "*"; else the default, else the key itself. Then formatted with the args,
  // when given; a formatting failure leaves the text unformatted.
  static std::string localize(std::string_view key, const Options& options);
  static std::string localize(std::string_view key) { return localize(key, Options{}); }
  // True when the current or the fallback map holds the key (an empty text counts).
  static bool hasKey(std::string_view key);

  // Loads the column named `column` of `table` into `map`: key = the row's first cell, value = its
  // cell in that column, or the empty text when the table has no such column.
  static void loadTD(const DataTD& table, std::string_view column, TextMap& map);
};
