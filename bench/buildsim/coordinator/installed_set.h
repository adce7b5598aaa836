// The installed default synthetic set (the dataset_default target writes it to the build tree's
// assets/), loaded once per benchmark process with its relations linked and the search's
// start-up caches built.
#pragma once

#include <filesystem>
#include <string_view>

// The build tree the benchmarks run in; the installed set is its assets/.
inline const std::filesystem::path kBuildRoot(OLLARO_BUILD_ROOT);

// Whether the dataset_default target has installed the set.
inline bool haveInstalledSet() {
  return std::filesystem::exists(kBuildRoot / "assets" / "data" / "bundle.bd");
}

// False when the set is not installed. `scratch` names the caller's own folder under
// bench_scratch/ (with the process id, removed at exit), so runs side by side do not share one.
bool installedSetLoaded(std::string_view scratch);
