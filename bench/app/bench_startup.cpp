// Start-up time as a person sees it: from launching the program until the window's first frame
// (the loading view) and until the home tab's first paint, split into the data-set load, the
// game-data cache and the first paint. Each launch is a new process (the snapshot tool with
// --startup-probe on the installed set, offline), so nothing is warm but the file cache.
// Budgets (Release, default set): first frame under 300 ms, home view under 700 ms.
// A change of the data language (the settings row's tap, at the home tab's first paint): from the
// tap to the restarted tree's first frame (its loading view) and to its home tab's first paint.
// Budgets: first frame under 100 ms, home view under 300 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Launch {
  double totalMs = 0;
  double firstFrameMs = 0;
  double dataMs = 0;
  double cacheMs = 0;
  double paintMs = 0;
  bool ok = false;
};

// One line the snapshot tool printed, and when it arrived after the launch.
struct ToolLine {
  std::string text;
  double msAfterLaunch = 0;
};

// Launches the snapshot tool on the home tab, offline, with `probeArgs`, and returns what it
// printed up to its exit (nothing when it could not be started).
std::vector<ToolLine> runSnapshotTool(const std::string& probeArgs) {
  std::vector<ToolLine> lines;
  const std::string command = std::string("QT_QPA_PLATFORM=offscreen '") + OLLARO_UI_SNAPSHOT +
                              "' --url app://home/ --offline " + probeArgs + " 2>/dev/null";
  const auto started = std::chrono::steady_clock::now();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  char line[512];
  while (std::fgets(line, sizeof line, pipe))
    lines.push_back(
        {line,
         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count()});
  pclose(pipe);
  return lines;
}

Launch launchOnce() {
  Launch launch;
  for (const ToolLine& line : runSnapshotTool("--startup-probe")) {
    if (std::sscanf(line.text.c_str(),
                    "startup-probe first_frame_ms=%lf data_ms=%lf cache_ms=%lf paint_ms=%lf",
                    &launch.firstFrameMs, &launch.dataMs, &launch.cacheMs, &launch.paintMs) == 4) {
      launch.totalMs = line.msAfterLaunch;
      launch.ok = true;
    }
  }
  return launch;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_StartupToHomePaint(benchmark::State& state) {
  const int launches = std::getenv("OLLARO_BENCH_SMOKE") ? 1 : 5;
  for (auto _ : state) {
    std::vector<double> total, firstFrame, data, cache, paint;
    for (int i = 0; i < launches; ++i) {
      const Launch launch = launchOnce();
      if (!launch.ok) {
        state.SkipWithError("the snapshot tool printed no start-up line");
        return;
      }
      total.push_back(launch.totalMs);
      firstFrame.push_back(launch.firstFrameMs);
      data.push_back(launch.dataMs);
      cache.push_back(launch.cacheMs);
      paint.push_back(launch.paintMs);
    }
    state.SetIterationTime(median(total) / 1000.0);
    state.counters["median_ms"] = median(total);
    state.counters["max_ms"] = *std::max_element(total.begin(), total.end());
    state.counters["first_frame_ms"] = median(firstFrame);
    state.counters["data_load_ms"] = median(data);
    state.counters["cache_init_ms"] = median(cache);
    state.counters["home_paint_ms"] = median(paint);
    std::printf(
        "start-up over %d launches: first frame %.0f ms after entry; home view painted %.0f ms after entry "
        "(data load %.0f, Cache.init %.0f); process to exit median %.0f ms, max %.0f ms\n",
        launches, median(firstFrame), median(paint), median(data), median(cache), median(total),
        *std::max_element(total.begin(), total.end()));
  }
}
BENCHMARK(BM_StartupToHomePaint)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

struct LanguageChange {
  double firstFrameMs = 0;
  double homeMs = 0;
  bool ok = false;
};

LanguageChange changeLanguageOnce() {
  LanguageChange change;
  for (const ToolLine& line : runSnapshotTool("--startup-probe --data-language-probe fr")) {
    if (std::sscanf(line.text.c_str(), "language-probe first_frame_ms=%lf home_ms=%lf", &change.firstFrameMs,
                    &change.homeMs) == 2)
      change.ok = true;
  }
  return change;
}

void BM_DataLanguageChange(benchmark::State& state) {
  const int launches = std::getenv("OLLARO_BENCH_SMOKE") ? 1 : 5;
  for (auto _ : state) {
    std::vector<double> firstFrame, home;
    for (int i = 0; i < launches; ++i) {
      const LanguageChange change = changeLanguageOnce();
      if (!change.ok) {
        state.SkipWithError("the snapshot tool printed no language line");
        return;
      }
      firstFrame.push_back(change.firstFrameMs);
      home.push_back(change.homeMs);
    }
    state.SetIterationTime(median(home) / 1000.0);
    state.counters["first_frame_ms"] = median(firstFrame);
    state.counters["home_paint_ms"] = median(home);
    std::printf(
        "data-language change over %d launches: first frame %.0f ms after the tap, home view painted %.0f ms "
        "after it\n",
        launches, median(firstFrame), median(home));
  }
}
BENCHMARK(BM_DataLanguageChange)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
