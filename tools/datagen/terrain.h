// The synthetic land of an area map: smooth value noise per map and floor, shared by the marker
// generator (markers stand on land) and the floor pictures. Deterministic, plain C++.
#pragma once

#include <cmath>
#include <cstdint>

// Height in [0, 1] at (u, v) in [0, 1]² of floor `floor` of map `mapId`; land from kLandLevel.
inline constexpr double kLandLevel = 0.42;

inline double terrainLattice(std::uint64_t seed, std::int64_t x, std::int64_t y) {
  std::uint64_t h = seed ^ (static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return static_cast<double>(h >> 11) / static_cast<double>(1ull << 53);
}

inline double terrainHeight(int mapId, int floor, double u, double v) {
  const std::uint64_t seed = 0x51ED270B27E3ull * static_cast<std::uint64_t>(mapId * 8 + floor + 1);
  double sum = 0, weight = 0, amplitude = 1;
  int cells = 3;
  for (int octave = 0; octave < 4; ++octave, cells *= 2, amplitude *= 0.5) {
    const double x = u * cells, y = v * cells;
    const auto x0 = static_cast<std::int64_t>(std::floor(x)), y0 = static_cast<std::int64_t>(std::floor(y));
    double fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const std::uint64_t s = seed + static_cast<std::uint64_t>(octave) * 0x632BE59BD9B4E019ull;
    const double a = terrainLattice(s, x0, y0), b = terrainLattice(s, x0 + 1, y0);
    const double c = terrainLattice(s, x0, y0 + 1), d = terrainLattice(s, x0 + 1, y0 + 1);
    sum += amplitude * ((a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy);
    weight += amplitude;
  }
  // An island: land falls off towards the edges.
  const double du = u - 0.5, dv = v - 0.5;
  const double edge = std::sqrt(du * du + dv * dv) * 1.4;
  const double h = sum / weight + 0.35 - edge * 0.55;
  return h < 0 ? 0 : h > 1 ? 1 : h;
}
