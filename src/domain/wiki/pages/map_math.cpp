/*
 * Map arithmetic for the area map view, all static and without state. A tap or double tap is first
 * taken back to map units by undoing the view transform, and hit testing and zooming work on that
 * point. The zoom-band and marker-look functions give the sizes and alphas the view draws with.
 */
#include "domain/wiki/pages/map_math.h"

#include <algorithm>
#include <cmath>

using kit::Vec2;

const MarkerDefine* MapMath::hitTest(const std::vector<MarkerDefine>& markers, Vec2 tap,
                                     const Transform& view) {
  // Inverts view = translation + scale * p: tap (130, 70), translation (10, 10) and scale 2 give
  // map point (60, 30).
  const Vec2 q = (tap - view.translation) / view.scale;
  const MarkerDefine* best = nullptr;
  // The 1e8 start means a marker farther than 10000 map units is never chosen. The strict < keeps
  // the earlier of equally near markers.
  double bestD2 = 1e8;
  for (const MarkerDefine& marker : markers) {
    const double dx = marker.pos.x - q.x, dy = marker.pos.y - q.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 < bestD2) {
      bestD2 = d2;
      best = &marker;
    }
  }
  // The radius is compared in map units, so the hit area on screen grows with the zoom.
  return best && std::sqrt(bestD2) <= kHitRadius ? best : nullptr;
}

MapMath::Transform MapMath::doubleTapZoom(Vec2 tap, const Transform& view) {
  const double target = view.scale >= kZoomInScale ? kZoomOutScale : kZoomInScale;
  const Vec2 q = (tap - view.translation) / view.scale;
  // Translation tap − q·target puts q back under the pointer, since target·q + (tap − target·q) =
  // tap.
  return {tap - q * target, target};
}

double MapMath::iconScaleFor(double zoom) {
  if (zoom < 1.25) return 0.7;
  if (zoom < 2.5) return 0.35;
  return 0.175;
}

double MapMath::markerScaleFor(double zoom, double minScale, double maxScale) {
  if (zoom <= minScale) return 2.0;
  if (zoom <= maxScale) return 1.0;
  return 0.5;
}

MapMath::Transform MapMath::focusRect(const Rect& r, Vec2 v) {
  const double sx = v.x / r.width, sy = v.y / r.height;
  // When sx >= sy the height limits the fit and the width is centred. A 100×200 rect at left 0 in
  // a 400×400 view gives scale 2 and translation x (400 − 200) / 2 = 100.
  if (sx >= sy) return {{-r.left * sy - (r.width * sy - v.x) / 2, -r.top * sy}, sy};
  return {{-r.left * sx, -r.top * sx - (r.height * sx - v.y) / 2}, sx};
}

MapMath::Rect MapMath::floorRect(const Rect& frame, Vec2 trim, double scale) {
  return {trim.x * scale, trim.y * scale, frame.width * scale, frame.height * scale};
}

int MapMath::floorIndexAt(double y, int count) {
  // Up to 25 is floor 0 and up to 50 is floor 1. Above 50 is floor 2 unless there are exactly two
  // floors, which stays at 1.
  if (y <= 25) return 0;
  if (count <= 1) return 0;
  if (y > 50 && count != 2) return 2;
  return 1;
}

MapMath::MarkerLook MapMath::markerLook(const MarkerDefine& marker, int floor,
                                        const std::vector<int>& selected, double iconScale) {
  // A marker on another floor keeps a fifth of its alpha: 255 becomes 51, and the dimmed 100
  // becomes 20.
  const double d = marker.floor == floor ? 1.0 : 0.2;
  if (selected.empty()) return {static_cast<int>(std::floor(d * 255)), iconScale * marker.scale, false};
  if (std::find(selected.begin(), selected.end(), marker.lootId) != selected.end()) {
    return {static_cast<int>(std::floor(d * 255)), iconScale * 2 * marker.scale, true};
  }
  return {static_cast<int>(std::floor(d * 100)), iconScale * marker.scale, false};
}
