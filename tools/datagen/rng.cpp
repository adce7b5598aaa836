/*
 * Provides hashing and random generators whose output does not depend on the platform. fnv1a folds
 * text into 64 bits, and splitmix64 advances a state and scrambles it. Rng seeds its four xoshiro
 * words from four splitmix64 steps and keeps the seed in base_ for derive. range, real and
 * weighted all draw from next. stableFraction uses no Rng state at all; it hashes its inputs
 * alone.
 */
#include "rng.h"

namespace {
// Valid for k in 1..63; next calls it with 7 and 45.
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

// Xors each byte in, then multiplies. The basis parameter lets stableFraction chain one hash into
// the next.
std::uint64_t fnv1a(std::string_view text, std::uint64_t basis) {
  std::uint64_t h = basis;
  for (unsigned char c : text) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Advances the caller's state in place, so repeated calls on one state give a fixed sequence.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

Rng::Rng(std::uint64_t seed) : base_(seed) {
  std::uint64_t state = seed;
  for (auto& s : s_) s = splitmix64(state);
}

// The label's hash is mixed into the seed, and the derived Rng keeps that mixed value as its own
// base_, so deriving from it chains further.
Rng Rng::derive(std::uint64_t seed, std::string_view label) {
  std::uint64_t state = seed ^ fnv1a(label);
  return Rng(splitmix64(state));
}

std::uint64_t Rng::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

// The span is computed unsigned, so it wraps to 0 only for the full 64-bit range. The high word of
// next × span lies in [0, span), and a draw is redrawn while its low word is below 2^64 mod span.
// For lo 1 and hi 3 the threshold is 1, so only a low word of 0 is redrawn.
std::int64_t Rng::range(std::int64_t lo, std::int64_t hi) {
  const std::uint64_t span = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) + 1;
  if (span == 0) return static_cast<std::int64_t>(next());  // the whole 64-bit range
  // Lemire's multiply-and-reject: unbiased and identical everywhere.
  unsigned __int128 m = static_cast<unsigned __int128>(next()) * span;
  std::uint64_t low = static_cast<std::uint64_t>(m);
  if (low < span) {
    const std::uint64_t threshold = (0 - span) % span;
    while (low < threshold) {
      m = static_cast<unsigned __int128>(next()) * span;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(lo) + static_cast<std::uint64_t>(m >> 64));
}

// The top 53 bits times 2^-53 lie in [0, 1) and never reach 1.
double Rng::real() {
  return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::size_t Rng::weighted(std::span<const double> weights) {
  double total = 0;
  for (double w : weights) total += w;
  double x = real() * total;
  // Zero weights are never chosen, since x ≥ 0. With weights {1, 3} and real() 0.5, x = 2 passes
  // index 0, becomes 1, and picks index 1.
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (x < weights[i]) return i;
    x -= weights[i];
  }
  // Rounding left x at the very end: the last positive weight.
  for (std::size_t i = weights.size(); i > 0; --i)
    if (weights[i - 1] > 0) return i - 1;
  return 0;
}

double stableFraction(std::uint64_t seed, std::string_view purpose, std::string_view key) {
  // Purpose and then key are hashed in sequence, so the same key under another purpose gives an
  // unrelated value.
  std::uint64_t state = fnv1a(key, fnv1a(purpose, seed ^ 0x51ed2701a3c5e9b7ULL));
  return static_cast<double>(splitmix64(state) >> 11) * 0x1.0p-53;
}
