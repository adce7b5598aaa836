// The installed default synthetic set (the dataset_default target writes it to the build tree's
// assets/), loaded once per benchmark process with its relations linked and the search's
// start-up caches built.
#pragma once

#include <string_view>

// False when the set is not installed. `scratch` names the benchmark's own folder under
// bench_scratch/, so benchmarks run side by side do not share one.
bool installedSetLoaded(std::string_view scratch);
