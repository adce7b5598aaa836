// The responsive grid: cell codes, a reflow after a width change, and viewport-by-viewport scrolling.
// Frame budget: a scroll step, cells built and painted, should stay under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "base/kit_models/grid_cells.h"
#include "ui/kit/dynamic_grid.h"

namespace {

// CI's smoke run scrolls a shorter grid.
int itemCount() {
  return std::getenv("OLLARO_BENCH_SMOKE") != nullptr ? 2000 : 10000;
}

// Delivers the grid's batched deletion of dropped cells, as the event loop would after the step.
void flushDeletes() {
  QCoreApplication::sendPostedEvents();
}

struct SimpleCells {
  long long built = 0;
  DynamicGrid::CellBuilder builder() {
    return [this](int code) -> QWidget* {
      ++built;
      return new QLabel(QString::number(code));
    };
  }
};

void BM_PrepareIndicesItems(benchmark::State& state) {
  GridCells cells = GridCells::items(10000, 300);
  for (auto _ : state) {
    cells.prepareIndices(900);
    benchmark::DoNotOptimize(cells.cells().data());
  }
  state.counters["rows"] = cells.rows();
}
BENCHMARK(BM_PrepareIndicesItems)->Unit(benchmark::kMicrosecond);

void BM_PrepareIndicesGroups(benchmark::State& state) {
  std::vector<GridCells::Group> groups;
  for (int g = 0; g < 500; ++g) groups.push_back({g, 20});
  GridCells cells = GridCells::grouped(groups, 300);
  for (auto _ : state) {
    cells.prepareIndices(900);
    benchmark::DoNotOptimize(cells.cells().data());
  }
  state.counters["rows"] = cells.rows();
}
BENCHMARK(BM_PrepareIndicesGroups)->Unit(benchmark::kMicrosecond);

// One reflow between 3 and 2 columns, scrolled to the middle: new codes, new cell views, new layout.
void BM_RelayoutAfterWidthChange(benchmark::State& state) {
  SimpleCells cells;
  DynamicGrid grid(itemCount(), cells.builder(), {.width = 300});
  grid.resize(900, 600);
  grid.show();
  QCoreApplication::processEvents();
  grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum() / 2);
  bool wide = true;
  for (auto _ : state) {
    wide = !wide;
    grid.resize(wide ? 900 : 600, 600);
    flushDeletes();
  }
  state.counters["columns"] = grid.columns();
}
BENCHMARK(BM_RelayoutAfterWidthChange)->Unit(benchmark::kMillisecond);

// Scrolls top to bottom one viewport at a time; each step builds the newly shown lines, drops the old
// ones and paints the viewport.
void BM_ScrollViewportSteps(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  double sumMs = 0, worstMs = 0;
  long long steps = 0, built = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SimpleCells cells;
    auto grid =
        std::make_unique<DynamicGrid>(itemCount(), cells.builder(), DynamicGrid::Options{.width = 300});
    grid->resize(900, 600);
    grid->show();
    QCoreApplication::processEvents();
    QScrollBar* bar = grid->verticalScrollBar();
    const long long builtBefore = cells.built;
    state.ResumeTiming();
    while (bar->value() < bar->maximum()) {
      const auto t0 = Clock::now();
      bar->setValue(bar->value() + bar->pageStep());
      flushDeletes();
      grid->viewport()->repaint();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      sumMs += ms;
      worstMs = std::max(worstMs, ms);
      ++steps;
    }
    built += cells.built - builtBefore;
    state.PauseTiming();
    grid.reset();
    flushDeletes();
    state.ResumeTiming();
  }
  state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
  state.counters["mean_step_ms"] = steps ? sumMs / steps : 0;
  state.counters["worst_step_ms"] = worstMs;
  state.counters["cells_per_step"] = steps ? double(built) / steps : 0;
}
BENCHMARK(BM_ScrollViewportSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
