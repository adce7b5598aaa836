#include "support/text_contrast.h"

#include <QtGui/QImage>
#include <QtGui/QPaintDevice>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/text_paint.h"

namespace text_contrast {

namespace {

double linearChannel(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) +
         0.0722 * linearChannel(c.blueF());
}

// The picture is measured in square cells: each cell's glyph pixels give one background colour,
// so a gradient, or a fill that ends under the text, counts as it is under each part of the run.
constexpr int kCell = 16;
// A pixel at least this covered by the glyphs is a glyph pixel (0–255).
constexpr int kCovered = 160;
// A cell with fewer glyph pixels is left out (the tail of a glyph reaching into it).
constexpr int kFewestPixels = 6;

// One run of text while the picture under it is still at hand.
struct Run {
  QString text;    // empty for glyph outlines
  QString sameAs;  // what a halo or shadow of the run has in common with it
  QPointF origin;  // where the run is placed on the picture
  QRect box;       // its glyph pixels' bounds
  QColor ink;
  std::vector<QColor> cells;        // the mean colour under the glyphs in each cell
  std::vector<QPoint> glyphPixels;  // on the picture
  std::vector<QRgb> drawn;          // the picture there once the run was drawn
  QColor fill;
  double ratio = 0;
  bool underNext = false;  // a halo or shadow of a run after it
};

void measureAgainstCells(Run& run) {
  run.ratio = 22;
  for (const QColor& cell : run.cells) {
    const double r = ratio(paintedOver(run.ink, cell), cell);
    if (r < run.ratio) {
      run.ratio = r;
      run.fill = cell;
    }
  }
}

// Draws into `picture` what a QPainter on the device asks, under the same state, and measures
// each text run against the picture just before the run is drawn.
class ProbeEngine : public QPaintEngine {
 public:
  explicit ProbeEngine(QImage* picture) : QPaintEngine(QPaintEngine::AllFeatures), picture_(picture) {}

  bool begin(QPaintDevice*) override {
    out_.begin(picture_);
    deviceClip_.reset();
    clipEnabled_ = false;
    return true;
  }
  bool end() override {
    out_.end();
    return true;
  }
  Type type() const override { return User; }

  void updateState(const QPaintEngineState& s) override {
    const DirtyFlags dirty = s.state();
    if (dirty & DirtyPen) out_.setPen(s.pen());
    if (dirty & DirtyBrush) out_.setBrush(s.brush());
    if (dirty & DirtyBrushOrigin) out_.setBrushOrigin(s.brushOrigin());
    if (dirty & DirtyFont) out_.setFont(s.font());
    if (dirty & DirtyBackground) out_.setBackground(s.backgroundBrush());
    if (dirty & DirtyBackgroundMode) out_.setBackgroundMode(s.backgroundMode());
    if (dirty & DirtyHints) out_.setRenderHints(s.renderHints());
    if (dirty & DirtyCompositionMode) out_.setCompositionMode(s.compositionMode());
    if (dirty & DirtyOpacity) out_.setOpacity(s.opacity());
    // The transform before the clip: a clip comes in the coordinates of its own update.
    if (dirty & DirtyTransform) transform_ = s.transform();
    if (dirty & DirtyClipEnabled) clipEnabled_ = s.isClipEnabled();
    if (dirty & (DirtyClipRegion | DirtyClipPath)) {
      const QRegion clip = (dirty & DirtyClipRegion)
                               ? transform_.map(s.clipRegion())
                               : QRegion(transform_.map(s.clipPath()).toFillPolygon().toPolygon());
      switch (s.clipOperation()) {
        case Qt::NoClip:
          deviceClip_.reset();
          break;
        case Qt::ReplaceClip:
          deviceClip_ = clip;
          clipEnabled_ = true;
          break;
        case Qt::IntersectClip:
          deviceClip_ = deviceClip_ ? deviceClip_->intersected(clip) : clip;
          clipEnabled_ = true;
          break;
      }
    }
  }

  void drawRects(const QRectF* rects, int count) override {
    prepare();
    out_.drawRects(rects, count);
  }
  void drawRects(const QRect* rects, int count) override {
    prepare();
    out_.drawRects(rects, count);
  }
  void drawLines(const QLineF* lines, int count) override {
    prepare();
    out_.drawLines(lines, count);
  }
  void drawLines(const QLine* lines, int count) override {
    prepare();
    out_.drawLines(lines, count);
  }
  void drawEllipse(const QRectF& r) override {
    prepare();
    out_.drawEllipse(r);
  }
  void drawEllipse(const QRect& r) override {
    prepare();
    out_.drawEllipse(r);
  }
  void drawPath(const QPainterPath& path) override {
    prepare();
    // The kit's text views fill glyph outlines: a text, not a shape.
    if (glyphsBeingFilled() && out_.pen().style() == Qt::NoPen) measureGlyphs(path);
    out_.drawPath(path);
    noteDrawn();
  }
  void drawPoints(const QPointF* points, int count) override {
    prepare();
    out_.drawPoints(points, count);
  }
  void drawPoints(const QPoint* points, int count) override {
    prepare();
    out_.drawPoints(points, count);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    prepare();
    switch (mode) {
      case PolylineMode:
        out_.drawPolyline(points, count);
        break;
      case ConvexMode:
        out_.drawConvexPolygon(points, count);
        break;
      case OddEvenMode:
        out_.drawPolygon(points, count, Qt::OddEvenFill);
        break;
      case WindingMode:
        out_.drawPolygon(points, count, Qt::WindingFill);
        break;
    }
  }
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    for (int i = 0; i < count; ++i) polygon << QPointF(points[i]);
    drawPolygon(polygon.constData(), count, mode);
  }
  void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& source) override {
    prepare();
    out_.drawPixmap(r, pixmap, source);
  }
  void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& offset) override {
    prepare();
    out_.drawTiledPixmap(r, pixmap, offset);
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags flags) override {
    prepare();
    // The kit's outlined texts draw finished pictures of themselves: a text, not a picture.
    if (const OutlinedInk* outlined = outlinedPictureBeingDrawn())
      measureOutlined(r, image, source, *outlined);
    out_.drawImage(r, image, source, flags);
    noteDrawn();
  }
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    prepare();
    measureText(at, item);
    out_.drawTextItem(at, item);
    noteDrawn();
  }

  const std::vector<Run>& runs() const { return runs_; }

  // Whether what the run drew still shows on the picture: a page painted over it later (a page
  // above it on a stack, a dialog's scrim) hid it, and so did a later run drawn over it.
  bool stillShown(const Run& run) const {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < run.glyphPixels.size(); ++i) {
      const QRgb now = picture_->pixel(run.glyphPixels[i]), then = run.drawn[i];
      const int d = std::max({std::abs(qRed(now) - qRed(then)), std::abs(qGreen(now) - qGreen(then)),
                              std::abs(qBlue(now) - qBlue(then))});
      if (d > 8) ++changed;
    }
    return changed * 2 < run.glyphPixels.size();
  }

 private:
  // The device clip of this call: the widget's own (the system clip) and the painter's.
  QRegion visible() const {
    QRegion clip = systemClip();
    if (clip.isEmpty()) clip = QRegion(picture_->rect());
    if (clipEnabled_ && deviceClip_) clip = clip.intersected(*deviceClip_);
    return clip;
  }

  // The picture under the run just measured, as the run left it.
  void noteDrawn() {
    if (!measuring_) return;
    measuring_ = false;
    Run& run = runs_.back();
    run.drawn.reserve(run.glyphPixels.size());
    for (const QPoint& at : run.glyphPixels) run.drawn.push_back(picture_->pixel(at));
  }

  void prepare() {
    out_.setTransform(QTransform());
    out_.setClipRegion(visible());
    out_.setTransform(transform_);
  }

  // The ink of a solid pen or brush, with the painter's opacity; none for gradients and patterns.
  std::optional<QColor> inkOf(const QBrush& brush) const {
    if (brush.style() != Qt::SolidPattern) return std::nullopt;
    QColor ink = brush.color();
    ink.setAlphaF(static_cast<float>(ink.alphaF() * out_.opacity()));
    return ink;
  }

  void measureText(const QPointF& at, const QTextItem& item) {
    if (item.text().trimmed().isEmpty()) return;
    const std::optional<QColor> ink = inkOf(out_.pen().brush());
    if (!ink) return;
    const QRectF bounds(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    Run run;
    run.text = item.text();
    run.sameAs = item.text() + QLatin1Char('/') + item.font().family();
    measure(std::move(run), *ink, bounds, [&](QPainter& p) {
      p.setPen(Qt::black);
      p.drawTextItem(at, item);
    });
  }

  void measureGlyphs(const QPainterPath& glyphs) {
    const std::optional<QColor> ink = inkOf(out_.brush());
    if (!ink || glyphs.isEmpty()) return;
    const QRectF bounds = glyphs.boundingRect();
    Run run;
    run.sameAs = QStringLiteral("%1 elements %2x%3")
                     .arg(glyphs.elementCount())
                     .arg(std::round(bounds.width()))
                     .arg(std::round(bounds.height()));
    measure(std::move(run), *ink, bounds, [&](QPainter& p) { p.fillPath(glyphs, Qt::black); });
  }

  // An outlined text's picture (drawn into `r` from `source`): its glyph pixels are those inked in
  // the fill, the rest is the outline. The text reads against its outline where it has one: what
  // lies under its glyphs once the outline is drawn is the outline over the picture.
  void measureOutlined(const QRectF& r, const QImage& image, const QRectF& source,
                       const OutlinedInk& outlined) {
    const std::optional<QColor> ink = inkOf(QBrush(outlined.fill));
    if (!ink || ink->alpha() == 0 || image.isNull()) return;
    const bool hasOutline = outlined.outlineWidth > 0 && outlined.outline.alpha() > 0;
    const QColor glyph = hasOutline ? paintedOver(outlined.fill, outlined.outline) : outlined.fill;
    const auto distance = [](QRgb a, const QColor& b) {
      return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
    };
    const QImage inked = image.convertToFormat(QImage::Format_ARGB32);
    QImage mask(inked.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    for (int y = 0; y < inked.height(); ++y) {
      const QRgb* from = reinterpret_cast<const QRgb*>(inked.constScanLine(y));
      QRgb* to = reinterpret_cast<QRgb*>(mask.scanLine(y));
      for (int x = 0; x < inked.width(); ++x) {
        const int alpha = qAlpha(from[x]);
        const bool covered =
            hasOutline ? alpha >= kCovered && distance(from[x], glyph) < distance(from[x], outlined.outline)
                       : alpha * 255 >= kCovered * std::max(1, outlined.fill.alpha());
        if (covered) to[x] = qRgba(0, 0, 0, 255);
      }
    }
    mask.setDevicePixelRatio(image.devicePixelRatio());
    Run run;
    run.text = outlined.text;
    run.sameAs = QStringLiteral("outlined %1/%2").arg(outlined.text, outlined.fill.name(QColor::HexArgb));
    std::optional<QColor> outline;
    if (hasOutline) {
      outline = outlined.outline;
      outline->setAlphaF(static_cast<float>(outline->alphaF() * out_.opacity()));
    }
    measure(
        std::move(run), *ink, r, [&](QPainter& p) { p.drawImage(r, mask, source); }, outline);
  }

  // Measures the run whose glyphs `draw` paints (in the painter's coordinates, inside `bounds`)
  // against the picture as it is now, with `cover` (an outline under the glyphs) over it.
  void measure(Run run, const QColor& ink, const QRectF& bounds, const std::function<void(QPainter&)>& draw,
               const std::optional<QColor>& cover = std::nullopt) {
    const QRegion shown = visible();
    const QRect area = transform_.mapRect(bounds)
                           .toAlignedRect()
                           .adjusted(-1, -1, 1, 1)
                           .intersected(shown.boundingRect().intersected(picture_->rect()));
    if (area.isEmpty()) return;
    QImage coverage(area.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    {
      QPainter p(&coverage);
      p.setRenderHint(QPainter::Antialiasing);
      p.setClipRegion(shown.translated(-area.topLeft()));
      p.setTransform(transform_ * QTransform::fromTranslate(-area.left(), -area.top()));
      draw(p);
    }
    run.ink = ink;
    run.origin = transform_.map(bounds.topLeft());

    // A run drawn again within two pixels a moment later (same text, or the same outlines) was
    // its halo or its shadow: the text is measured against what lay under the first of them.
    const Run* first = nullptr;
    for (auto it = runs_.rbegin(); it != runs_.rend() && it - runs_.rbegin() < 8; ++it) {
      const QPointF d = it->origin - run.origin;
      if (it->sameAs != run.sameAs || std::abs(d.x()) > 2 || std::abs(d.y()) > 2) continue;
      it->underNext = true;
      first = &*it;
    }
    QRect glyphBox;
    std::vector<QColor> cells;
    std::vector<QPoint> glyphPixels;
    for (int top = 0; top < area.height(); top += kCell) {
      for (int left = 0; left < area.width(); left += kCell) {
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = top; y < std::min(area.height(), top + kCell); ++y) {
          const uchar* covered = coverage.constScanLine(y);
          const QRgb* under =
              reinterpret_cast<const QRgb*>(picture_->constScanLine(area.top() + y)) + area.left();
          for (int x = left; x < std::min(area.width(), left + kCell); ++x) {
            if (covered[x] < kCovered) continue;
            r += qRed(under[x]);
            g += qGreen(under[x]);
            b += qBlue(under[x]);
            ++n;
            glyphBox |= QRect(area.left() + x, area.top() + y, 1, 1);
            glyphPixels.emplace_back(area.left() + x, area.top() + y);
          }
        }
        if (n < kFewestPixels) continue;
        const double scale = 255.0 * n;
        const QColor under = QColor::fromRgbF(float(r / scale), float(g / scale), float(b / scale));
        cells.push_back(cover ? paintedOver(*cover, under) : under);
      }
    }
    if (first) {
      run.box = first->box;
      run.cells = first->cells;
    } else {
      if (cells.empty()) return;
      run.box = glyphBox;
      run.cells = std::move(cells);
    }
    run.glyphPixels = std::move(glyphPixels);
    measureAgainstCells(run);
    runs_.push_back(std::move(run));
    measuring_ = true;
  }

  QImage* picture_;
  QPainter out_;
  QTransform transform_;
  std::optional<QRegion> deviceClip_;
  bool clipEnabled_ = false;
  std::vector<Run> runs_;
  bool measuring_ = false;  // the last run is being drawn
};

// A paint device of the picture's size whose painters go through the probe's engine.
class ProbeDevice : public QPaintDevice {
 public:
  explicit ProbeDevice(QImage* picture) : picture_(picture), engine_(picture) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  const ProbeEngine& engine() const { return engine_; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return picture_->width();
      case PdmHeight:
        return picture_->height();
      case PdmWidthMM:
        return picture_->widthMM();
      case PdmHeightMM:
        return picture_->heightMM();
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return picture_->logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return picture_->logicalDpiY();
      case PdmDepth:
        return picture_->depth();
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  QImage* picture_;
  mutable ProbeEngine engine_;
};

// The widgets under `at`, innermost first.
QString painterAt(QWidget* root, const QPoint& at) {
  QStringList names;
  for (QWidget* w = root->childAt(at); w && names.size() < 4; w = w->parentWidget()) {
    const QString name = w->objectName();
    names << (name.isEmpty()
                  ? QString::fromLatin1(w->metaObject()->className())
                  : QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), name));
    if (w == root) break;
  }
  return names.join(QStringLiteral(" < "));
}

}  // namespace

double ratio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor paintedOver(const QColor& top, const QColor& under) {
  const double a = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * a + under.redF() * (1 - a)),
                          static_cast<float>(top.greenF() * a + under.greenF() * (1 - a)),
                          static_cast<float>(top.blueF() * a + under.blueF() * (1 - a)));
}

std::vector<PaintedText> paintedTexts(QWidget* root, const QColor& base) {
  QImage picture(root->size().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
  picture.fill(paintedOver(base, Qt::black));
  ProbeDevice device(&picture);
  {
    // Scaled boxes draw their content through this painter: their texts are measured too.
    FitBox::setDrawingThroughPainter(true);
    QPainter painter(&device);
    root->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    FitBox::setDrawingThroughPainter(false);
  }
  std::vector<PaintedText> out;
  for (const Run& run : device.engine().runs()) {
    if (run.underNext || !device.engine().stillShown(run)) continue;
    QString text = run.text;
    // Glyph outlines come without their text: the kit's text view under them has it.
    QWidget* under = root->childAt(run.box.center());
    if (auto* view = qobject_cast<AutoSizeText*>(under); view && text.isEmpty()) text = view->text();
    if (auto* view = qobject_cast<OutlinedText*>(under); view && text.isEmpty()) text = view->shownText();
    out.push_back({text, run.box, run.ink, run.fill, run.ratio, painterAt(root, run.box.center())});
  }
  return out;
}

}  // namespace text_contrast
