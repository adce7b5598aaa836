// Colour helpers of the generator's pictures and the stand-in's news pictures, on ARGB words.
#pragma once

#include <cstdint>

using Argb = std::uint32_t;

// `t` in [0, 1] mixes towards `b`; alpha is kept from `a`.
Argb mixArgb(Argb a, Argb b, double t);
// A colour from hue (degrees), saturation and lightness in [0, 1].
Argb hslArgb(double hueDeg, double saturation, double lightness);
