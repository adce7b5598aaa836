// The arithmetic of the interactive area map, kept apart from the widgets so it is tested
// without a display. Plain C++.
//
// Map units are the scene's coordinates; the pan-and-zoom layer shows a map point p at
// translation + scale * p in the view.
#pragma once

#include <vector>

#include "base/kit_models/vec2.h"
#include "domain/wiki/pages/map_marker_define.h"

class MapMath {
 public:
  // A tap farther than this from every marker hits none.
  static constexpr double kHitRadius = 30;
  // Double taps zoom out to the first scale from at or above the second, else in to the second.
  static constexpr double kZoomOutScale = 0.3;
  static constexpr double kZoomInScale = 1.3;

  struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
  };
  struct Transform {
    kit::Vec2 translation;
    double scale = 1;
  };
  // How one marker is drawn in the current state.
  struct MarkerLook {
    int alpha = 255;
    double scale = 1;  // at rest
    bool highlighted = false;
  };

  // The marker nearest to a tap at view point `tap`, over every floor; of equally near markers the
  // earlier wins. None beyond kHitRadius.
  static const MarkerDefine* hitTest(const std::vector<MarkerDefine>& markers, kit::Vec2 tap,
                                     const Transform& view);
  // The transform after a double tap at `tap`: the tapped map point stays under the pointer.
  static Transform doubleTapZoom(kit::Vec2 tap, const Transform& view);

  // Icon size factor of a zoom band: 0.7 below 1.25, 0.35 below 2.5, else 0.175.
  static double iconScaleFor(double zoom);
  // 2.0 at or below minScale, 1.0 up to maxScale, 0.5 above.
  static double markerScaleFor(double zoom, double minScale, double maxScale);

  // The transform that fits `rect` inside a view of that size, centred along the axis with room
  // to spare.
  static Transform focusRect(const Rect& rect, kit::Vec2 viewSize);
  // The rectangle a floor picture covers: its trimmed part, scaled (the layer position not added).
  static Rect floorRect(const Rect& frame, kit::Vec2 trim, double scale);

  // The floor switcher's floor under vertical position y: bands at 25 and 50.
  static int floorIndexAt(double y, int count);

  // Alpha of the floor picture: half while loot types are highlighted.
  static int floorAlpha(bool anySelected) { return anySelected ? 128 : 255; }
  static MarkerLook markerLook(const MarkerDefine& marker, int floor, const std::vector<int>& selected,
                               double iconScale);
  // The pulse of a highlighted marker shrinks from twice its highlighted size to that size.
  static double pulseStartScale(const MarkerDefine& marker, double iconScale) {
    return iconScale * 4 * marker.scale;
  }
  static constexpr double kPulseSeconds = 0.5;
  // The random delay before a pulse: n in [0, 999] thousandths of 0.3 seconds.
  static double pulseDelay(int n) { return n * 0.001 * 0.3; }
};
