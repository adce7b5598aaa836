// Anti-aliased vector drawing onto an Image, in plain C++: filled paths (non-zero winding),
// strokes with round ends and joins, linear gradients, in a design space mapped onto the picture
// by an affine transform. The stand-in draws its news pictures with it on request, without Qt, so
// they come out as the same bytes on every machine: no fonts, no platform rasteriser. (The data
// set's own pictures are SVG templates that the build draws with Qt Svg: tools/datagen/pictures.)
//
// Coverage is sampled on an 8 × 8 grid per pixel; a stroke is filled as one path of segment
// bands and discs all wound the same way, so its parts join without seams or double blending.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "colours.h"
#include "png.h"

struct Point {
  double x = 0, y = 0;
};

class Path {
 public:
  Path& moveTo(double x, double y);
  Path& lineTo(double x, double y);
  Path& quadTo(double cx, double cy, double x, double y);
  Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  // An elliptic arc around (cx, cy) from `startDeg` turning `sweepDeg` (clockwise on screen for a
  // positive sweep, 0° pointing right); joined to the contour by a line, or starting one.
  Path& arc(double cx, double cy, double rx, double ry, double startDeg, double sweepDeg);
  Path& close();

  // Closed shapes, each a contour of its own.
  Path& circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }
  Path& ellipse(double cx, double cy, double rx, double ry);
  Path& rect(double x, double y, double w, double h);
  Path& roundedRect(double x, double y, double w, double h, double r);
  Path& polygon(std::initializer_list<Point> points);
  Path& polygon(const std::vector<Point>& points);
  // A regular polygon with a corner straight up, turned by `turnDeg`.
  Path& regular(int sides, double cx, double cy, double r, double turnDeg = 0);
  // A star of `points` tips between radii `outer` and `inner`, a tip straight up.
  Path& star(int points, double cx, double cy, double outer, double inner, double turnDeg = 0);

  struct Contour {
    std::vector<Point> points;
    bool closed = false;
  };
  const std::vector<Contour>& contours() const { return contours_; }

 private:
  std::vector<Contour> contours_;
};

using Paint = std::function<std::uint32_t(double x, double y)>;  // ARGB at a design point

class Canvas {
 public:
  // The design space is `designW` × `designH` units stretched over the whole picture.
  explicit Canvas(Image& image, double designW = 100, double designH = 100);

  void fill(const Path& path, std::uint32_t argb);
  void fill(const Path& path, const Paint& paint);
  // Open contours get round ends; every corner is round.
  void stroke(const Path& path, double width, std::uint32_t argb);
  // Fill with a dark outline of `outline` width around it (drawn first, so the fill keeps its
  // full size).
  void outlined(const Path& path, std::uint32_t fillArgb, std::uint32_t lineArgb, double outline);

  // Transforms apply to what is drawn after them.
  void translate(double dx, double dy);
  void scale(double sx, double sy);
  void scale(double s) { scale(s, s); }
  void rotate(double degrees);
  void save();
  void restore();

  // A vertical or any linear gradient between two design points.
  static Paint linear(Point from, Point to, std::uint32_t fromArgb, std::uint32_t toArgb);

 private:
  struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a x + c y + e, y' = b x + d y + f
    Point map(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  };
  // The closed contours of `path` in picture coordinates (fills need three points or more).
  std::vector<std::vector<Point>> mapped(const Path& path) const;
  void paintCoverage(const std::vector<std::vector<Point>>& contours, const Paint* paint, std::uint32_t argb);

  Image& image_;
  Affine t_;
  std::vector<Affine> saved_;
};

// `argb` with its alpha replaced (mixArgb and hslArgb are in colours.h).
std::uint32_t withAlpha(std::uint32_t argb, int alpha);
