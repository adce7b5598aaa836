/*
 * Frosts what lies under an overlay entry. capture renders the base widget's visible child widgets
 * (the layer itself left out), then the layer's entries below this one, into a black image of the
 * requested size whose origin is the layer's top-left corner. captureFrom halves that picture,
 * blurs it and keeps the result, which paintEvent stretches over the whole widget under a glass
 * tint. A resize to any size other than the captured one queues a single recapture on the event
 * loop. gaussianBlur is two transposing passes of a 16-bit fixed-point kernel.
 */
#include "features/pages/account/frosted_backdrop.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>

#include <cmath>
#include <vector>

#include "ui/kit/theme_palette.h"
#include "ui/shell/overlay_layer.h"

namespace {

// The kernel reaches three sigmas, and at least one pixel: sigma 2.5 gives radius ceil(7.5) = 8,
// so 17 taps.
std::vector<int> gaussianWeights(qreal sigma, int& radius) {
  radius = std::max(1, int(std::ceil(3 * sigma)));
  std::vector<double> w(2 * radius + 1);
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += w[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  // Fixed point, 16 bits: the sum of the weights is 65536 up to rounding.
  std::vector<int> out(w.size());
  // Each weight is rounded on its own, so the total can miss 65536 by a few units; ch in the blur
  // pass clamps any overshoot at 255.
  for (std::size_t i = 0; i < w.size(); ++i) out[i] = int(std::lround(w[i] / sum * 65536));
  return out;
}

// One pass along rows of `src` into `dst`, transposed, so two passes blur both directions.
void blurRowsTransposed(const QImage& src, QImage& dst, const std::vector<int>& weights, int radius) {
  const int w = src.width();
  const int h = src.height();
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      // A channel of at most 255 times weights summing about 65536 stays near 16.7 million, well
      // inside 32 bits.
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int k = -radius; k <= radius; ++k) {
        // Taps past either end read the edge pixel again.
        const QRgb px = line[std::clamp(x + k, 0, w - 1)];
        const std::uint32_t wt = static_cast<std::uint32_t>(weights[k + radius]);
        a += qAlpha(px) * wt;
        r += qRed(px) * wt;
        g += qGreen(px) * wt;
        b += qBlue(px) * wt;
      }
      // Adding half of 65536 rounds to the nearest value before the 16 fraction bits are dropped.
      auto ch = [](std::uint32_t v) { return int(std::min<std::uint32_t>(255, (v + 32768) >> 16)); };
      // Row y of src becomes column y of dst, so dst must be h wide and w high.
      reinterpret_cast<QRgb*>(dst.scanLine(x))[y] = qRgba(ch(r), ch(g), ch(b), ch(a));
    }
  }
}

}  // namespace

FrostedBackdrop::FrostedBackdrop(QWidget* entry, QWidget* parent) : QWidget(parent), entry_(entry) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage FrostedBackdrop::gaussianBlur(const QImage& image, qreal sigma) {
  const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // A null image, or a sigma of zero or less, comes back converted but unblurred.
  if (src.isNull() || sigma <= 0) return src;
  int radius = 0;
  const std::vector<int> weights = gaussianWeights(sigma, radius);
  // The intermediate is transposed: its width is the source's height.
  QImage across(src.height(), src.width(), QImage::Format_ARGB32_Premultiplied);
  blurRowsTransposed(src, across, weights, radius);
  QImage out(src.width(), src.height(), QImage::Format_ARGB32_Premultiplied);
  // The second pass blurs the source's columns and transposes back to the original shape.
  blurRowsTransposed(across, out, weights, radius);
  return out;
}

void FrostedBackdrop::capture(OverlayLayer* layer, const QSize& size) {
  // Without a layer, a parent under it, or a non-empty size, nothing is taken and captures_ stays
  // as it was.
  if (!layer || !layer->parentWidget() || size.isEmpty()) return;
  ++captures_;
  QWidget* base = layer->parentWidget();
  QImage below(size, QImage::Format_ARGB32_Premultiplied);
  // Black shows wherever no widget is rendered.
  below.fill(Qt::black);
  {
    QPainter p(&below);
    // The layer's siblings in stacking order (the scaffold), then the entries under this one.
    for (QObject* object : base->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (!child || child == layer || !child->isVisible() || child->isWindow()) continue;
      // The child's place in the base, less the layer's position, puts it where it sits under the
      // layer.
      child->render(&p, child->mapTo(base, QPoint()) - layer->pos());
    }
    for (QWidget* e : layer->entries()) {
      // Entries are walked bottom first; the walk stops at the entry that is or holds this
      // backdrop, so neither it nor anything above it is captured.
      if (e == entry_ || e->isAncestorOf(entry_)) break;
      if (e->isVisible()) e->render(&p, e->pos());
    }
  }
  captureFrom(below);
}

void FrostedBackdrop::captureFrom(const QImage& below) {
  if (below.isNull()) return;
  capturedSize_ = below.size();
  // Blurring at half size with half the sigma matches a full-size blur of kSigma once it is drawn
  // back enlarged.
  const QImage half = below.scaled(below.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  blurred_ = gaussianBlur(half, kSigma / 2);
  update();
}

void FrostedBackdrop::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (blurred_.isNull()) {
    // Until a picture has been taken, a flat fallback colour stands in.
    p.fillRect(rect(), palette::frostedFallback);
  } else {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), blurred_);
  }
  // The tint covers both the picture and the fallback.
  p.fillRect(rect(), palette::glassLight);
}

void FrostedBackdrop::resizeEvent(QResizeEvent*) {
  // The flag makes every resize within one turn of the event loop share one recapture.
  if (size() == capturedSize_ || recaptureQueued_) return;
  // After the views below have taken their new size too.
  recaptureQueued_ = true;
  // A zero-delay timer runs after the pending relayout, so the views below are rendered at their
  // new sizes.
  QTimer::singleShot(0, this, [this] {
    recaptureQueued_ = false;
    if (size() != capturedSize_) capture(OverlayLayer::of(this), size());
  });
}

#include "moc_frosted_backdrop.cpp"
