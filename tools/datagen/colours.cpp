/*
 * Colour arithmetic on ARGB words: mixing two colours channel by channel with the alpha of the
 * first kept, and converting hue, saturation and lightness into an opaque colour.
 */
#include "colours.h"

#include <algorithm>
#include <cmath>

Argb mixArgb(Argb a, Argb b, double t) {
  auto mix = [&](int shift) {
    const double v = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<Argb>(std::clamp(std::lround(v), 0L, 255L)) << shift;
  };
  return (a & 0xFF000000u) | mix(16) | mix(8) | mix(0);
}

Argb hslArgb(double hueDeg, double s, double l) {
  const double c = (1 - std::abs(2 * l - 1)) * s;
  // Hue is wrapped into [0, 360) even when negative, so -30 becomes 330, and is then split into
  // six 60° sectors; each branch below puts c and x into that sector's two channels.
  const double h = std::fmod(std::fmod(hueDeg, 360.0) + 360.0, 360.0) / 60.0;
  const double x = c * (1 - std::abs(std::fmod(h, 2.0) - 1));
  double r = 0, g = 0, b = 0;
  if (h < 1) {
    r = c, g = x;
  } else if (h < 2) {
    r = x, g = c;
  } else if (h < 3) {
    g = c, b = x;
  } else if (h < 4) {
    g = x, b = c;
  } else if (h < 5) {
    r = x, b = c;
  } else {
    r = c, b = x;
  }
  const double m = l - c / 2;
  auto byte = [&](double v) { return static_cast<Argb>(std::clamp(std::lround((v + m) * 255), 0L, 255L)); };
  return 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
}
