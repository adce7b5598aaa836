// Deterministic random numbers for the data-set generator.
//
// The standard engines are portable but the standard distributions are not (their algorithms are
// implementation-defined), so the generator carries its own engine and its own distributions: the
// same seed gives the same data set on every compiler and machine.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// 64-bit FNV-1a: stable label hashing for stream derivation and per-key decisions.
std::uint64_t fnv1a(std::string_view text, std::uint64_t basis = 0xcbf29ce484222325ULL);

// One splitmix64 step: mixes a 64-bit state into a well-distributed value.
std::uint64_t splitmix64(std::uint64_t& state);

// xoshiro256** with integer and real distributions written out here.
class Rng {
 public:
  explicit Rng(std::uint64_t seed);
  // An independent stream for one purpose: streams of different labels do not influence each other,
  // so adding a column or a table leaves every other stream (and so every other value) unchanged.
  static Rng derive(std::uint64_t seed, std::string_view label);
  Rng derive(std::string_view label) const { return derive(base_, label); }

  std::uint64_t next();
  // Uniform integer in [lo, hi] (inclusive); lo <= hi.
  std::int64_t range(std::int64_t lo, std::int64_t hi);
  // Uniform index in [0, n); n > 0.
  std::size_t index(std::size_t n) {
    return static_cast<std::size_t>(range(0, static_cast<std::int64_t>(n) - 1));
  }
  // Uniform real in [0, 1) with 53 random bits.
  double real();
  double real(double lo, double hi) { return lo + (hi - lo) * real(); }
  bool chance(double p) { return real() < p; }
  // Index drawn with the given non-negative weights (at least one positive).
  std::size_t weighted(std::span<const double> weights);
  std::size_t weighted(std::initializer_list<double> weights) {
    return weighted(std::span<const double>(weights.begin(), weights.size()));
  }

  template <class T>
  const T& pick(const std::vector<T>& items) {
    return items[index(items.size())];
  }
  template <class T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[index(N)];
  }
  // Fisher-Yates with this engine's own index draws.
  template <class T>
  void shuffle(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[index(i)]);
  }

 private:
  std::uint64_t s_[4];
  std::uint64_t base_;
};

// A decision that depends only on a key and a purpose, never on generation order: used for
// per-language presence of texts so that adding a text elsewhere does not move other texts.
double stableFraction(std::uint64_t seed, std::string_view purpose, std::string_view key);
