/*
 * Rasterises vector shapes into an RGBA image with anti-aliasing. Path flattens lines, curves,
 * arcs and ready-made shapes into polygon contours in design units. Canvas holds an affine
 * transform that starts by scaling design size to image size, is changed by translate, scale and
 * rotate, and is kept on a save/restore stack. fill maps contours through the transform and
 * scan-converts them by the non-zero rule at 8 × 8 samples per pixel, blending source-over. stroke
 * builds a disc at every vertex and a band along every segment, all wound alike, and fills their
 * union; a Paint gives colour per pixel at design coordinates.
 */
#include "vector_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Each pixel has 64 samples, so coverage comes in steps of 1/64.
constexpr int kSub = 8;  // samples per pixel along each axis

double radians(double deg) {
  return deg * std::numbers::pi / 180.0;
}

// Curves are flattened to this many segments per unit of control-polygon length, at least 4.
int curveSteps(double length) {
  // Example: a control polygon 30 units long gives 10 segments, one 6 long gives 4, one 500 long
  // gives 64.
  return std::clamp(static_cast<int>(length / 3.0), 4, 64);
}

// The shoelace formula, with the closing edge from the last point back to the first; its sign
// tells the orientation.
double signedArea(const std::vector<Point>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Point& u = p[i];
    const Point& v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a / 2;
}

// The same winding for every part of a stroke, so the non-zero rule unites them.
void windPositive(std::vector<Point>& p) {
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
}

std::vector<Point> discPoints(Point c, double r) {
  // Example: r = 2 gives 5, raised to 12 points; r = 20 gives 50.
  const int n = std::clamp(static_cast<int>(r * 2.5), 12, 96);
  std::vector<Point> out;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

int channel(std::uint32_t argb, int shift) {
  return static_cast<int>((argb >> shift) & 0xFF);
}

}  // namespace

// ---- Path ----

Path& Path::moveTo(double x, double y) {
  // Every moveTo opens a new contour holding just that point.
  contours_.push_back({{{x, y}}, false});
  return *this;
}

Path& Path::lineTo(double x, double y) {
  // With no open contour, lineTo starts one at the point instead of drawing from an earlier one.
  if (contours_.empty() || contours_.back().closed) return moveTo(x, y);
  contours_.back().points.push_back({x, y});
  return *this;
}

Path& Path::quadTo(double cx, double cy, double x, double y) {
  // With no open contour the control point serves as the start point.
  if (contours_.empty() || contours_.back().closed) moveTo(cx, cy);
  const Point p0 = contours_.back().points.back();
  const int n = curveSteps(std::hypot(cx - p0.x, cy - p0.y) + std::hypot(x - cx, y - cy));
  // Starting at i = 1 avoids repeating the start point, and i = n lands exactly on the end point.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    contours_.back().points.push_back(
        {u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y});
  }
  return *this;
}

Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  if (contours_.empty() || contours_.back().closed) moveTo(c1x, c1y);
  const Point p0 = contours_.back().points.back();
  const int n = curveSteps(std::hypot(c1x - p0.x, c1y - p0.y) + std::hypot(c2x - c1x, c2y - c1y) +
                           std::hypot(x - c2x, y - c2y));
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n, u = 1 - t;
    // These four Bernstein weights sum to 1, so t = 1 gives exactly (x, y).
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    contours_.back().points.push_back(
        {a * p0.x + b * c1x + c * c2x + d * x, a * p0.y + b * c1y + c * c2y + d * y});
  }
  return *this;
}

Path& Path::arc(double cx, double cy, double rx, double ry, double startDeg, double sweepDeg) {
  // One segment per 6°, between 3 and 90: a 90° sweep gives 15, a 10° sweep 3. An open contour is
  // joined to the arc's first point by a line.
  const int n = std::clamp(static_cast<int>(std::abs(sweepDeg) / 6), 3, 90);
  for (int i = 0; i <= n; ++i) {
    const double a = radians(startDeg + sweepDeg * i / n);
    const double x = cx + rx * std::cos(a), y = cy + ry * std::sin(a);
    if (i == 0 && (contours_.empty() || contours_.back().closed))
      moveTo(x, y);
    else
      lineTo(x, y);
  }
  return *this;
}

Path& Path::close() {
  if (!contours_.empty()) contours_.back().closed = true;
  return *this;
}

Path& Path::ellipse(double cx, double cy, double rx, double ry) {
  // Example: rx = ry = 10 gives 32 points; the contour is closed, so a later lineTo starts a new
  // one.
  const int n = std::clamp(static_cast<int>((rx + ry) * 1.6), 24, 120);
  contours_.push_back({{}, true});
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    contours_.back().points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return *this;
}

Path& Path::rect(double x, double y, double w, double h) {
  return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path& Path::roundedRect(double x, double y, double w, double h, double r) {
  // Example: r = 20 for a 30 × 100 rectangle becomes 15, so the short sides are wholly round.
  r = std::min({r, w / 2, h / 2});
  contours_.push_back({{}, true});
  auto corner = [&](double cx, double cy, double start) {
    for (int i = 0; i <= 6; ++i) {
      const double a = radians(start + 90.0 * i / 6);
      contours_.back().points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
  };
  // Each corner runs through 90° in 7 points; the last point of one corner and the first of the
  // next form a straight side.
  corner(x + w - r, y + r, -90);
  corner(x + w - r, y + h - r, 0);
  corner(x + r, y + h - r, 90);
  corner(x + r, y + r, 180);
  return *this;
}

Path& Path::polygon(std::initializer_list<Point> points) {
  contours_.push_back({std::vector<Point>(points), true});
  return *this;
}

Path& Path::polygon(const std::vector<Point>& points) {
  contours_.push_back({points, true});
  return *this;
}

Path& Path::regular(int sides, double cx, double cy, double r, double turnDeg) {
  contours_.push_back({{}, true});
  for (int i = 0; i < sides; ++i) {
    // With turnDeg 0 the first vertex lies at (cx, cy - r), straight above the centre in image
    // coordinates.
    const double a = radians(turnDeg - 90 + 360.0 * i / sides);
    contours_.back().points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return *this;
}

Path& Path::star(int points, double cx, double cy, double outer, double inner, double turnDeg) {
  contours_.push_back({{}, true});
  for (int i = 0; i < points * 2; ++i) {
    // Vertices alternate between outer and inner radius, 180°/points apart: a 5-pointed star has
    // 10 vertices 36° apart.
    const double a = radians(turnDeg - 90 + 180.0 * i / points);
    const double r = i % 2 == 0 ? outer : inner;
    contours_.back().points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return *this;
}

// ---- Canvas ----

Canvas::Canvas(Image& image, double designW, double designH) : image_(image) {
  // Example: a 512-pixel-wide image with a design width of 100 gives a = 5.12.
  t_.a = image.width / designW;
  t_.d = image.height / designH;
}

void Canvas::translate(double dx, double dy) {
  // The offset goes through the current linear part, so it is in current units: with a = 2,
  // translate(10, 0) moves 20 pixels.
  t_.e += t_.a * dx + t_.c * dy;
  t_.f += t_.b * dx + t_.d * dy;
}

void Canvas::scale(double sx, double sy) {
  t_.a *= sx;
  t_.b *= sx;
  t_.c *= sy;
  t_.d *= sy;
}

void Canvas::rotate(double degrees) {
  const double r = radians(degrees), cs = std::cos(r), sn = std::sin(r);
  const Affine o = t_;
  // Rotation is composed inside the current transform, so it turns about the current origin in
  // current units.
  t_.a = o.a * cs + o.c * sn;
  t_.b = o.b * cs + o.d * sn;
  t_.c = -o.a * sn + o.c * cs;
  t_.d = -o.b * sn + o.d * cs;
}

void Canvas::save() {
  saved_.push_back(t_);
}

void Canvas::restore() {
  // A restore with nothing saved leaves the transform as it is.
  if (saved_.empty()) return;
  t_ = saved_.back();
  saved_.pop_back();
}

std::vector<std::vector<Point>> Canvas::mapped(const Path& path) const {
  std::vector<std::vector<Point>> contours;
  for (const auto& c : path.contours()) {
    // Contours of fewer than 3 points enclose no area, so fills skip them; stroke does not go
    // through here.
    if (c.points.size() < 3) continue;
    std::vector<Point> points;
    for (const Point& p : c.points) points.push_back(t_.map(p));
    contours.push_back(std::move(points));
  }
  return contours;
}

void Canvas::fill(const Path& path, std::uint32_t argb) {
  paintCoverage(mapped(path), nullptr, argb);
}

void Canvas::fill(const Path& path, const Paint& paint) {
  paintCoverage(mapped(path), &paint, 0);
}

void Canvas::stroke(const Path& path, double width, std::uint32_t argb) {
  // The half width is scaled by the square root of the determinant: with a = d = 2 and width 3, r
  // = 3 pixels.
  const double r = width * std::sqrt(std::abs(t_.a * t_.d - t_.b * t_.c)) / 2;
  std::vector<std::vector<Point>> parts;
  for (const auto& c : path.contours()) {
    std::vector<Point> p;
    for (const Point& q : c.points) p.push_back(t_.map(q));
    // A closed contour repeats its first point so its closing segment is stroked too.
    if (c.closed && p.size() > 2) p.push_back(p.front());
    for (std::size_t i = 0; i < p.size(); ++i) {
      auto disc = discPoints(p[i], r);
      windPositive(disc);
      parts.push_back(std::move(disc));
      // The last point gets a disc but no band.
      if (i + 1 == p.size()) break;
      const Point u = p[i], v = p[i + 1];
      const double len = std::hypot(v.x - u.x, v.y - u.y);
      // A zero-length segment gets no band; its discs already cover it.
      if (len < 1e-9) continue;
      // (nx, ny) is the segment's normal, scaled to length r.
      const double nx = -(v.y - u.y) / len * r, ny = (v.x - u.x) / len * r;
      std::vector<Point> band{
          {u.x + nx, u.y + ny}, {v.x + nx, v.y + ny}, {v.x - nx, v.y - ny}, {u.x - nx, u.y - ny}};
      windPositive(band);
      parts.push_back(std::move(band));
    }
  }
  paintCoverage(parts, nullptr, argb);
}

void Canvas::outlined(const Path& path, std::uint32_t fillArgb, std::uint32_t lineArgb, double outline) {
  // The fill is painted over the inner half of a stroke twice the outline wide, so `outline`
  // pixels show outside the shape; swapping the two calls would cover the fill.
  stroke(path, outline * 2, lineArgb);
  fill(path, fillArgb);
}

Paint Canvas::linear(Point from, Point to, std::uint32_t fromArgb, std::uint32_t toArgb) {
  // The floor on len2 avoids dividing by zero: when from equals to, t is 0 everywhere and the
  // paint is fromArgb.
  const double dx = to.x - from.x, dy = to.y - from.y, len2 = std::max(1e-9, dx * dx + dy * dy);
  return [=](double x, double y) {
    const double t = std::clamp(((x - from.x) * dx + (y - from.y) * dy) / len2, 0.0, 1.0);
    // Alpha is interpolated here and replaces whatever alpha mixArgb returns.
    return (mixArgb(fromArgb, toArgb, t) & 0x00FFFFFFu) |
           (static_cast<std::uint32_t>(std::lround(channel(fromArgb, 24) * (1 - t) + channel(toArgb, 24) * t))
            << 24);
  };
}

void Canvas::paintCoverage(const std::vector<std::vector<Point>>& contours, const Paint* paint,
                           std::uint32_t argb) {
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double top = image_.height, bottom = 0;
  for (const auto& c : contours) {
    for (std::size_t i = 0; i < c.size(); ++i) {
      const Point u = c[i], v = c[(i + 1) % c.size()];
      // Horizontal edges never cross a sample row, so they are left out.
      if (u.y == v.y) continue;
      // Each edge is stored top to bottom, with dir +1 when it ran downwards as drawn and -1 when
      // it ran upwards.
      edges.push_back(u.y < v.y ? Edge{u.x, u.y, v.x, v.y, 1} : Edge{v.x, v.y, u.x, u.y, -1});
      top = std::min({top, u.y, v.y});
      bottom = std::max({bottom, u.y, v.y});
    }
  }
  if (edges.empty()) return;
  const int w = image_.width;
  const int rowFirst = std::max(0, static_cast<int>(std::floor(top)));
  const int rowLast = std::min(image_.height - 1, static_cast<int>(std::ceil(bottom)));
  if (rowFirst > rowLast) return;
  // Inverse transform for paints, which are given design points.
  const Affine& t = t_;
  const double det = t.a * t.d - t.b * t.c;
  auto design = [&](double px, double py) {
    const double x = px - t.e, y = py - t.f;
    // Undoes the canvas transform so a paint sees design coordinates of the pixel centre.
    return Point{(t.d * x - t.c * y) / det, (-t.b * x + t.a * y) / det};
  };

  std::vector<int> counts(static_cast<std::size_t>(w));
  std::vector<std::pair<double, int>> crossings;
  for (int row = rowFirst; row <= rowLast; ++row) {
    std::fill(counts.begin(), counts.end(), 0);
    bool any = false;
    for (int s = 0; s < kSub; ++s) {
      // Sample rows sit at row + (s + 0.5) / 8, never on a pixel boundary.
      const double y = row + (s + 0.5) / kSub;
      crossings.clear();
      for (const Edge& e : edges) {
        // The half-open range [y0, y1) makes a vertex shared by two edges cross a sample row once,
        // not twice.
        if (y < e.y0 || y >= e.y1) continue;
        crossings.push_back({e.x0 + (y - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
      }
      if (crossings.size() < 2) continue;
      std::sort(crossings.begin(), crossings.end());
      int winding = 0;
      // Between two neighbouring crossings the area is inside when the winding count so far is
      // non-zero.
      for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
        winding += crossings[k].second;
        if (winding == 0) continue;
        // Samples at (sx + 0.5) / kSub inside [xa, xb).
        const int a = std::max(0, static_cast<int>(std::ceil(crossings[k].first * kSub - 0.5)));
        const int b = std::min(w * kSub, static_cast<int>(std::ceil(crossings[k + 1].first * kSub - 0.5)));
        if (a >= b) continue;
        any = true;
        int sx = a;
        // Spreads the run of samples over the pixels it spans, at most 8 per pixel per sample row.
        while (sx < b) {
          const int px = sx / kSub;
          const int end = std::min(b, (px + 1) * kSub);
          counts[static_cast<std::size_t>(px)] += end - sx;
          sx = end;
        }
      }
    }
    if (!any) continue;
    for (int x = 0; x < w; ++x) {
      const int count = counts[static_cast<std::size_t>(x)];
      if (count == 0) continue;
      const double cover = static_cast<double>(count) / (kSub * kSub);
      std::uint32_t colour = argb;
      if (paint) {
        const Point d = design(x + 0.5, row + 0.5);
        colour = (*paint)(d.x, d.y);
      }
      // Source-over on straight alpha: out alpha = sa + da(1 - sa), and each channel is the
      // alpha-weighted mix divided by it. Example: sa 0.5 over an opaque pixel gives oa 1.
      const double sa = channel(colour, 24) / 255.0 * cover;
      if (sa <= 0) continue;
      std::uint8_t* p = &image_.rgba[(static_cast<std::size_t>(row) * w + x) * 4];
      const double da = p[3] / 255.0;
      const double oa = sa + da * (1 - sa);
      const int shifts[3] = {16, 8, 0};
      for (int ch = 0; ch < 3; ++ch) {
        const double v = (channel(colour, shifts[ch]) * sa + p[ch] * da * (1 - sa)) / oa;
        p[ch] = static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
      p[3] = static_cast<std::uint8_t>(std::clamp(std::lround(oa * 255), 0L, 255L));
    }
  }
}

// ---- Colours ----

std::uint32_t withAlpha(std::uint32_t argb, int alpha) {
  // Out-of-range alpha values are clamped into 0 to 255 before they replace the top byte.
  return (argb & 0x00FFFFFFu) | (static_cast<std::uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}
