// Painting the kit's standard icons as views do it: every icon once, side by side, into one
// picture per round through one painter. "Same colour" repaints what pages repaint (the same icons
// in the same colours); "new colour" gives each round a colour never painted before (an icon shown
// in another colour); "first paint" forgets every drawn picture before each round.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "entry_application.h"
#include "smoke_run.h"
#include "ui/kit/standard_icons.h"

namespace {

void paintAll(QImage& picture, int size, const QColor& color) {
  QPainter p(&picture);
  for (int i = 0; i < kStandardIconCount; ++i)
    paintStandardIcon(p, QRectF(i * size, 0, size, size), static_cast<StandardIcon>(i), color);
}

void BM_PaintStandardIconsSameColour(benchmark::State& state) {
  application();
  const int size = static_cast<int>(state.range(0));
  QImage picture(size * kStandardIconCount, size, QImage::Format_ARGB32_Premultiplied);
  const QColor color = QColor::fromRgba(0xFF2E1C08);
  for (auto _ : state) {
    picture.fill(Qt::transparent);
    paintAll(picture, size, color);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kStandardIconCount);
}
BENCHMARK(BM_PaintStandardIconsSameColour)
    ->Arg(16)
    ->Arg(24)
    ->Arg(48)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_PaintStandardIconsNewColour(benchmark::State& state) {
  application();
  const int size = static_cast<int>(state.range(0));
  QImage picture(size * kStandardIconCount, size, QImage::Format_ARGB32_Premultiplied);
  QRgb rgb = 0xFF000000;
  for (auto _ : state) {
    picture.fill(Qt::transparent);
    paintAll(picture, size, QColor::fromRgba(++rgb));
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kStandardIconCount);
}
BENCHMARK(BM_PaintStandardIconsNewColour)
    ->Arg(24)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions(3))
    ->ReportAggregatesOnly(true);

void BM_PaintStandardIconsFirstPaint(benchmark::State& state) {
  application();
  const int size = static_cast<int>(state.range(0));
  QImage picture(size * kStandardIconCount, size, QImage::Format_ARGB32_Premultiplied);
  const QColor color = QColor::fromRgba(0xFF2E1C08);
  for (auto _ : state) {
    state.PauseTiming();
    forgetStandardIconPictures();
    picture.fill(Qt::transparent);
    state.ResumeTiming();
    paintAll(picture, size, color);
    benchmark::DoNotOptimize(picture.constBits());
  }
  state.SetItemsProcessed(state.iterations() * kStandardIconCount);
}
BENCHMARK(BM_PaintStandardIconsFirstPaint)
    ->Arg(24)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace
