/*
 * Draws a weapon's sharpness bar from calcSharpness's result. The constructor computes that result
 * and the base bar's point total once, and both paintEvent and the static paint that works without
 * a widget pass them to one private paint. Segment widths and the frame's place are turned from
 * points into pixels at 110 / 400 = 0.275 px per point. The frame starts where the base bar's
 * points end and widens by 10 points per effective level.
 */
#include "ui/game/widgets/gear/weapon_gauge.h"

#include <QtCore/QSize>
#include <QtGui/QPainter>

#include <algorithm>
#include <array>
#include <numeric>

#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The sharpness gauge: the coloured segments over a dark bar, the reachable part framed.
struct WeaponGaugeStyle {
  QSize size{112, 12};  // the view's, and the dark bar's
  int barLeft = 1;
  int barTop = 1;
  int barHeight = 10;
  qreal barLength = 110;  // the whole sharpness range
  qreal frameBorder = 2;
  qreal frameRadius = tok::cornerSmall;
  qreal frameOutset = 2;  // the frame reaches this far beyond the part it marks
};
constexpr WeaponGaugeStyle kWeaponGaugeStyle{};

// The sharpness points the bar's whole length stands for.
constexpr qreal kMaxPoints = 400;
// 0.275 px per point: for example, a 40-point segment is 11 px wide.
constexpr qreal kPxPerPoint = kWeaponGaugeStyle.barLength / kMaxPoints;

constexpr std::array<const char*, 7> kSegmentPictures = {
    "gameui/gauge_red",  "gameui/gauge_orange", "gameui/gauge_yellow", "gameui/gauge_green",
    "gameui/gauge_blue", "gameui/gauge_white",  "gameui/gauge_purple"};

}  // namespace

// Only the base total and the computed result are kept, and base and max are not stored. Nothing
// shown recomputes what the gauge draws after construction.
WeaponGauge::WeaponGauge(std::vector<std::int64_t> base, std::vector<std::int64_t> max, std::int64_t skill,
                         std::int64_t addition, QWidget* parent)
    : QWidget(parent),
      baseSum_(std::accumulate(base.begin(), base.end(), std::int64_t{0})),
      shown_(calcSharpness(base, max, skill, addition)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(kWeaponGaugeStyle.size);
}

QSize WeaponGauge::sizeHint() const {
  return kWeaponGaugeStyle.size;
}

SharpnessResult WeaponGauge::calcSharpness(std::span<const std::int64_t> base,
                                           std::span<const std::int64_t> max, std::int64_t skill,
                                           std::int64_t addition) {
  // The leading :: calls the free function from sharpness.h. Without it, the call would reach this
  // static member of the same name and recurse.
  return ::calcSharpness(base, max, skill, addition);
}

qreal WeaponGauge::frameLeft(std::int64_t baseSum) {
  // Example: a 200-point base bar ends at 55 px, so the frame starts 2 px (frameOutset) earlier,
  // at 53 px.
  return static_cast<qreal>(baseSum) * kPxPerPoint - kWeaponGaugeStyle.frameOutset;
}

qreal WeaponGauge::frameWidth(const SharpnessResult& shown) {
  // A level of 0 or below gives width 0, and paint then skips the frame entirely.
  if (shown.level <= 0) return 0;
  // Each level counts as 10 points. Level 3 gives 110 × 30 / 400 = 8.25 px, plus 2 px of outset on
  // each side, for 12.25 px.
  return kWeaponGaugeStyle.barLength * static_cast<qreal>(shown.level) * 10 / kMaxPoints +
         2 * kWeaponGaugeStyle.frameOutset;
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
  const WeaponGaugeStyle& st = kWeaponGaugeStyle;
  // save and restore undo the translation, pen, brush and render hint, so the caller's painter is
  // left as it was.
  p.save();
  p.translate(origin);
  p.fillRect(QRectF(QPointF(0, 0), QSizeF(st.size)), palette::gaugeBackground);
  qreal x = st.barLeft;
  // Segments beyond the seven pictures are ignored, and the rest are laid end to end starting from
  // barLeft.
  const std::size_t count = std::min(shown.segments.size(), kSegmentPictures.size());
  for (std::size_t i = 0; i < count; ++i) {
    const qreal w = static_cast<qreal>(shown.segments[i]) * kPxPerPoint;
    // Empty or negative segments take no width and load no picture.
    if (w <= 0) continue;
    const QImage image = AssetImageCache::load(AssetPaths::pngPath(QString::fromLatin1(kSegmentPictures[i])));
    const QRectF target(x, st.barTop, w, st.barHeight);
    // A missing picture still fills its width with a plain colour, so later segments keep their
    // places.
    if (image.isNull())
      p.fillRect(target, palette::gaugeMissing);
    else
      p.drawImage(target, image);
    x += w;
  }
  const qreal frameW = frameWidth(shown);
  if (frameW > 0) {
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette::gaugeFrame, st.frameBorder);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // The pen straddles the outline: inset by half its width so the 2-px border stays inside.
    const QRectF frame(frameLeft(baseSum), 0, frameW, st.size.height());
    const qreal half = st.frameBorder / 2;
    p.drawRoundedRect(frame.adjusted(half, half, -half, -half), st.frameRadius, st.frameRadius);
  }
  p.restore();
}

void WeaponGauge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QPointF(0, 0), shown_, baseSum_);
}

#include "moc_weapon_gauge.cpp"
