// An armour piece's defence and its five elemental resistances (fire, water, thunder, ice,
// dragon), read through accessors, and the totals over an armour series' pieces.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

class DataTDRow;

// Reads resistance i (0–4) of a row.
using ResistAt = std::function<std::int64_t(const DataTDRow& row, int index)>;
// Reads the defence of a row.
using DefenceOf = std::function<std::int64_t(const DataTDRow& row)>;

struct ResistDefence {
  std::int64_t defence = 0;
  std::array<std::int64_t, 5> resist{};
  friend bool operator==(const ResistDefence&, const ResistDefence&) = default;
};

class ResistDefenceValues {
 public:
  // The tints of the five resistance icons, fire to dragon, 0xAARRGGBB.
  static constexpr std::array<std::uint32_t, 5> kResistTints = {0xFFD15D5D, 0xFF5BA3C6, 0xFFBEC651,
                                                                0xFF7AD7E4, 0xFFA346C4};

  static ResistDefence of(const DataTDRow& row, const ResistAt& resistAt, const DefenceOf& defenceOf);

  // Accessors of an armour series row: the sums over its related "armordata" rows; a series
  // without pieces totals 0.
  static std::int64_t seriesResist(const DataTDRow& series, int index);
  static std::int64_t seriesDefence(const DataTDRow& series);
};
