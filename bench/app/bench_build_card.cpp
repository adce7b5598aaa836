// The build card and its share dialog on the installed default set, one core: the dialog opened
// with its card (built and laid out at 1280 × 800, first frame painted), the full sample build's
// card rendered at 1920 × 1080, exports of a 1920 PNG and JPEG through the dialog's capture (the
// fixed wait left out), and the QR reader decoding the exported 1920 picture.
// Budgets: open under 200 ms, render under 200 ms, PNG export under 400 ms, JPEG export under
// 250 ms, decoding under 100 ms.
#include <benchmark/benchmark.h>

#include <QtCore/QFile>
#include <QtCore/QFutureWatcher>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <memory>

#include "view_bench_host.h"

#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "smoke_run.h"
#include "ui/game/widgets/build_card/build_card.h"
#include "ui/game/widgets/dialog_share/build_card_samples.h"
#include "ui/game/widgets/dialog_share/dialog_share.h"
#include "ui/game/widgets/share/qr/qr_reader.h"
#include "ui/shell/app_op.h"
#include "ui/shell/ui_samples.h"

namespace {

using view_bench::dispose;
using view_bench::kWindow;
using view_bench::layOut;

bool shareDialogPrepared() {
  static const bool ok = [] {
    addBuildCardSamples();
    // The sample loads the data set and registers the card on its first build.
    QWidget* first = UiSamples::build("dialog.share");
    const bool dialog = first != nullptr && first->findChild<DialogShare*>() != nullptr;
    delete first;
    return dialog;
  }();
  return ok;
}

void BM_OpenShareDialog(benchmark::State& state) {
  if (!shareDialogPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QWidget* view = UiSamples::build("dialog.share");
    layOut(view);
    view->render(&frame);
    benchmark::DoNotOptimize(frame.bits());
    state.PauseTiming();
    dispose(view);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenShareDialog)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_RenderCard1920(benchmark::State& state) {
  if (!shareDialogPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  BuildCardArgs args;
  args.build = SampleBuilds::full();
  for (auto _ : state) {
    // Made and drawn: the summary, the share link and its QR code included.
    const BuildCard card(args);
    QImage image = card.render({1920, 1080});
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_RenderCard1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// The dialog's captured area written as a 1920 picture through the capture the share action uses.
bool exportCard(QWidget* area, const QString& path, bool png) {
  QFutureWatcher<bool> watcher;
  watcher.setFuture(AppOp::captureImage(area, path, png, {1920, 1080}));
  while (!watcher.isFinished()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return watcher.result();
}

// The share dialog's sample laid out in the host, its captures without the fixed wait.
QWidget* openDialog(DialogShare*& dialog) {
  QWidget* view = UiSamples::build("dialog.share");
  layOut(view);
  AppOp::captureWaitMs = 0;
  dialog = view->findChild<DialogShare*>();
  return view;
}

void exportBench(benchmark::State& state, bool png) {
  if (!shareDialogPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  DialogShare* dialog = nullptr;
  QWidget* view = openDialog(dialog);
  QTemporaryDir dir;
  const QString path = dir.filePath(png ? "card.png" : "card.jpg");
  for (auto _ : state) {
    if (!exportCard(dialog->captureArea(), path, png)) {
      state.SkipWithError("the capture failed");
      break;
    }
  }
  state.counters["bytes"] = static_cast<double>(QFile(path).size());
  dispose(view);
}

void BM_ExportPng1920(benchmark::State& state) {
  exportBench(state, true);
}
BENCHMARK(BM_ExportPng1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_ExportJpeg1920(benchmark::State& state) {
  exportBench(state, false);
}
BENCHMARK(BM_ExportJpeg1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

void BM_DecodeExported1920(benchmark::State& state) {
  if (!shareDialogPrepared()) {
    state.SkipWithError("no installed data set");
    return;
  }
  DialogShare* dialog = nullptr;
  QWidget* view = openDialog(dialog);
  QTemporaryDir dir;
  const QString path = dir.filePath("card.png");
  if (!exportCard(dialog->captureArea(), path, true)) {
    state.SkipWithError("the capture failed");
    return;
  }
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QByteArray bytes = file.readAll();
  for (auto _ : state) {
    const std::optional<std::string> text = QrReader::readText(bytes);
    if (!text) {
      state.SkipWithError("the code did not read");
      break;
    }
    benchmark::DoNotOptimize(text->data());
  }
  dispose(view);
}
BENCHMARK(BM_DecodeExported1920)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace
