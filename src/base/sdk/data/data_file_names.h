// Names of a data set's files: their load ids, whether a name is safe to open below the set's
// folder, and which names a load takes for the chosen languages.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DataFileNames {
 public:
  // The load-cache id of a file: its name without a "." folder part and without its last
  // extension, followed by the container's tag. "a/b.bd" + ".list" → "a/b.list"; "c.bd" + ".td"
  // → "c.td".
  static std::string loadId(std::string_view name, std::string_view tag);

  // True for a non-empty relative name made of plain parts: no "..", no absolute or root name,
  // no backslash, no NUL. Names come from the set's own lists, which must not reach outside it.
  static bool isSafe(std::string_view name);
  // folder / name when the name is safe and, following the links that exist, stays inside the
  // folder; none otherwise.
  static std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& folder,
                                                            std::string_view name);

  // The names a load reads, in order, for the application language A, the data language D and
  // the second data language S. Unsafe names are logged and left out. A localisation table
  // ("#i18n" in its name) passes when it is an interface table beginning with A, or when it
  // begins with D, followed then, when S differs from D, by the name with its first D replaced
  // by S; other localisation tables are left out. Every other name passes.
  static std::vector<std::string> filter(const std::vector<std::string>& names, std::string_view appLang,
                                         std::string_view dataLang, std::string_view secondDataLang);
};
