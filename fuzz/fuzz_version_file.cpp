// Version files and file lists of downloaded data sets. Mode 0: a version file, decoded, written
// back and decoded again to the same records. Mode 1: a file list (one name a line), filtered for
// the languages, with each name's load id and its place below the data folder: a name called safe
// never leads outside the folder.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "base/sdk/data/data_file_names.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const FuzzInput in = splitMode(data, size, 2);
  if (in.mode == 0) {
    try {
      const ResponseFetchDataFiles version = ResponseFetchDataFiles::decode(in.text());
      const ResponseFetchDataFiles again = ResponseFetchDataFiles::decode(version.encode());
      if (again.encode() != version.encode()) std::abort();
    } catch (const std::exception&) {
      // An unreadable version file makes the update fall back to the data it has.
    }
    return 0;
  }
  std::vector<std::string> names;
  std::string_view text = in.text();
  while (!text.empty()) {
    const auto end = text.find('\n');
    names.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  static const std::filesystem::path folder = "/nonexistent-ollaro-fuzz/data";
  for (const std::string& name : DataFileNames::filter(names, "chs", "cht", "en")) {
    DataFileNames::loadId(name, ".td");
    const auto path = DataFileNames::resolveInside(folder, name);
    if (!path) continue;
    const auto rel = path->lexically_normal().lexically_relative(folder);
    if (rel.empty() || *rel.begin() == "..") std::abort();
  }
  return 0;
}
