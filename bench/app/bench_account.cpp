// Opening the account dialog over the program's root view at 1280 × 800, offscreen: the frosted
// picture of the window (rendered, halved, blurred with sigma 5, tinted), the dialog's views and
// their first layout and paint, then closing it. Budget: median under 100 ms.
#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include "features/pages/account/frosted_backdrop.h"
#include "features/pages/account/login_page.h"
#include "smoke_run.h"
#include "ui/dialogs/dialog_layer.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/app_root.h"
#include "ui/shell/overlay_layer.h"
#include "ui/stubs/register_stubs.h"

namespace {

AppRoot& root() {
  static AppRoot* r = [] {
    installQtFlowDispatcher();
    SharedColor::assignDefaults();
    registerStubViews();
    installDialogLayer();
    auto* made = new AppRoot;  // lives for the process
    made->resize(1280, 800);
    made->show();
    QCoreApplication::processEvents();
    return made;
  }();
  return *r;
}

void closeAll() {
  for (QWidget* e : root().overlay()->entries()) {
    if (auto* route = qobject_cast<DialogRoute*>(e)) route->close(std::nullopt);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenAccountDialog(benchmark::State& state) {
  AppRoot& r = root();
  for (auto _ : state) {
    LoginPage::show(&r, LoginPageStatus::Login);
    auto* page = r.overlay()->findChild<LoginPage*>();
    // Laid out and painted once, as the first frame shows it.
    benchmark::DoNotOptimize(page->grab());
    state.PauseTiming();
    closeAll();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenAccountDialog)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(5))
    ->ReportAggregatesOnly(true);

// The frosted picture alone: the window rendered below the dialog, halved and blurred.
void BM_FrostedCapture(benchmark::State& state) {
  AppRoot& r = root();
  FrostedBackdrop backdrop(nullptr);
  for (auto _ : state) {
    backdrop.capture(r.overlay(), r.size());
    benchmark::DoNotOptimize(backdrop.blurred().constBits());
  }
}
BENCHMARK(BM_FrostedCapture)->Unit(benchmark::kMillisecond);

// The blur of a half-size window picture (640 × 400), sigma 2.5.
void BM_GaussianBlurHalfWindow(benchmark::State& state) {
  QImage image(640, 400, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  for (auto _ : state) benchmark::DoNotOptimize(FrostedBackdrop::gaussianBlur(image, 2.5).constBits());
}
BENCHMARK(BM_GaussianBlurHalfWindow)->Unit(benchmark::kMillisecond);

}  // namespace
