#include "ui/game/widgets/gear/weapon_gauge.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <array>
#include <numeric>

#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/theme_palette.h"

namespace {

// 400 sharpness points fill 110 px.
constexpr qreal kPxPerPoint = 110.0 / 400.0;
constexpr int kBarLeft = 1;
constexpr int kBarTop = 1;
constexpr int kBarHeight = 10;
constexpr qreal kFrameBorder = 2;
constexpr qreal kFrameRadius = 2;

constexpr std::array<const char*, 7> kSegmentPictures = {
    "gameui/gauge_red",  "gameui/gauge_orange", "gameui/gauge_yellow", "gameui/gauge_green",
    "gameui/gauge_blue", "gameui/gauge_white",  "gameui/gauge_purple"};

}  // namespace

WeaponGauge::WeaponGauge(std::vector<std::int64_t> base, std::vector<std::int64_t> max, std::int64_t skill,
                         std::int64_t addition, QWidget* parent)
    : QWidget(parent),
      baseSum_(std::accumulate(base.begin(), base.end(), std::int64_t{0})),
      shown_(calcSharpness(base, max, skill, addition)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(112, 12);
}

SharpnessResult WeaponGauge::calcSharpness(std::span<const std::int64_t> base,
                                           std::span<const std::int64_t> max, std::int64_t skill,
                                           std::int64_t addition) {
  return ::calcSharpness(base, max, skill, addition);
}

qreal WeaponGauge::frameLeft(std::int64_t baseSum) {
  return static_cast<qreal>(baseSum) * kPxPerPoint - 2;
}

qreal WeaponGauge::frameWidth(const SharpnessResult& shown) {
  if (shown.level <= 0) return 0;
  return 110.0 * static_cast<qreal>(shown.level) * 10 / 400 + 4;
}

qreal WeaponGauge::frameLeft() const {
  return frameLeft(baseSum_);
}

qreal WeaponGauge::frameWidth() const {
  return frameWidth(shown_);
}

void WeaponGauge::paint(QPainter& painter, const QPointF& origin, std::span<const std::int64_t> base,
                        std::span<const std::int64_t> max, std::int64_t skill, std::int64_t addition) {
  paint(painter, origin, calcSharpness(base, max, skill, addition),
        std::accumulate(base.begin(), base.end(), std::int64_t{0}));
}

void WeaponGauge::paint(QPainter& p, const QPointF& origin, const SharpnessResult& shown,
                        std::int64_t baseSum) {
  p.save();
  p.translate(origin);
  p.fillRect(QRectF(0, 0, 112, 12), palette::gaugeBackground);
  qreal x = kBarLeft;
  const std::size_t count = std::min(shown.segments.size(), kSegmentPictures.size());
  for (std::size_t i = 0; i < count; ++i) {
    const qreal w = static_cast<qreal>(shown.segments[i]) * kPxPerPoint;
    if (w <= 0) continue;
    const QImage image = AssetImageCache::load(AssetPaths::pngPath(QString::fromLatin1(kSegmentPictures[i])));
    const QRectF target(x, kBarTop, w, kBarHeight);
    if (image.isNull())
      p.fillRect(target, palette::gaugeMissing);
    else
      p.drawImage(target, image);
    x += w;
  }
  const qreal frameW = frameWidth(shown);
  if (frameW > 0) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette::gaugeFrame, kFrameBorder);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen straddles the outline: inset by half its width so the 2-px border stays inside.
    const QRectF frame(frameLeft(baseSum), 0, frameW, 12);
    p.drawRoundedRect(
        frame.adjusted(kFrameBorder / 2, kFrameBorder / 2, -kFrameBorder / 2, -kFrameBorder / 2),
        kFrameRadius, kFrameRadius);
  }
  p.restore();
}

void WeaponGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QPointF(0, 0), shown_, baseSum_);
}

#include "moc_weapon_gauge.cpp"
