// What a user waits on when builds are shared, over the installed default synthetic set:
//   - BM_EncodeDecode: one build written as a share code and read back, over the sample builds
//     (what opening a link costs). Target < 1 ms.
//   - BM_QrEncodeLink: the QR code of the full build's share link (the build card draws it).
//     Target < 2 ms. BM_QrPaintLink adds painting it at 400 pixels.
//   - BM_ReadQrPicture: the QR code found in a 1920 x 1080 picture holding one code, from the
//     decoded picture and from its PNG bytes (the wait after picking a picture). Target < 100 ms.
// Release, one core (taskset -c 0). The set is the build tree's assets/ (target dataset_default).
#include <benchmark/benchmark.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "installed_set.h"
#include "ui/game/widgets/share/qr/qr_reader.h"
#include "ui/game/widgets/share/qr_code_painter.h"
#include "ui/game/widgets/share/share_link.h"

namespace {

bool ready(benchmark::State& state) {
  if (installedSetLoaded("share_code")) return true;
  state.SkipWithError("no installed data set: build the dataset_default target");
  return false;
}

void BM_EncodeDecode(benchmark::State& state) {
  if (!ready(state)) return;
  const auto builds = SampleBuilds::all();
  std::size_t i = 0;
  for (auto _ : state) {
    const UserBuild& build = *builds[i++ % builds.size()].second;
    const ShareCodeResult read = UserBuild::decode(build.encode(build.authorId));
    benchmark::DoNotOptimize(read.build);
  }
}
BENCHMARK(BM_EncodeDecode)->Unit(benchmark::kMicrosecond);

std::string fullLink() {
  return ShareLink::generateShareUrl(*SampleBuilds::full());
}

void BM_QrEncodeLink(benchmark::State& state) {
  if (!ready(state)) return;
  const std::string link = fullLink();
  for (auto _ : state) benchmark::DoNotOptimize(QrCode::encode(link));
  state.counters["chars"] = static_cast<double>(link.size());
  state.counters["modules"] = QrCode::encode(link)->size();
}
BENCHMARK(BM_QrEncodeLink)->Unit(benchmark::kMicrosecond);

void BM_QrPaintLink(benchmark::State& state) {
  if (!ready(state)) return;
  const std::string link = fullLink();
  for (auto _ : state) benchmark::DoNotOptimize(QrCodePainter(*QrCode::encode(link)).toImage(400));
}
BENCHMARK(BM_QrPaintLink)->Unit(benchmark::kMicrosecond);

// A 1920 x 1080 picture: a grey gradient with the link's code, 400 pixels wide, on a white card.
QImage pictureWithCode() {
  QImage picture(1920, 1080, QImage::Format_RGB32);
  QPainter painter(&picture);
  QLinearGradient gradient(0, 0, 1920, 1080);
  gradient.setColorAt(0, QColor(90, 90, 90));
  gradient.setColorAt(1, QColor(200, 200, 200));
  painter.fillRect(picture.rect(), gradient);
  painter.fillRect(QRect(1300, 500, 460, 460), Qt::white);
  QrCodePainter(*QrCode::encode(fullLink())).paint(painter, QRectF(1310, 510, 440, 440));
  return picture;
}

void BM_ReadQrPicture(benchmark::State& state) {
  if (!ready(state)) return;
  const QImage picture = pictureWithCode();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  const bool fromBytes = state.range(0) == 1;
  for (auto _ : state) {
    const auto text = fromBytes ? QrReader::readText(png) : QrReader::readText(picture);
    if (!text) state.SkipWithError("the code was not found");
    benchmark::DoNotOptimize(text);
  }
  state.SetLabel(fromBytes ? "PNG bytes" : "decoded picture");
}
BENCHMARK(BM_ReadQrPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
