// What the hunting horn's page reads from its fixed game codes: the game colour of a tone colour,
// the text numbers of the echo effect and of the high-frequency melody, and the melodies a horn
// can play with the icon and name of each. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DataTDRow;

// One row of the melody table ("wp05musicskilltonecolortable").
struct HornMelodyRow {
  std::int64_t iconId = 0;
  std::string nameKey;
  std::array<std::int64_t, 4> toneColors{};  // "_ToneColor1" … "_ToneColor4"; 0 for none
};

struct HornNote {
  std::int64_t gameColor = 0;  // the tint of the note image
  std::int64_t number = 1;     // the note image's number, 1–3
};

struct HornMelody {
  std::vector<HornNote> notes;  // one per non-zero tone colour, in column order
  std::string iconName;         // "img_icon_misc/img_icon_misc_" and the number
  std::string name;
};

class HornMelodies {
 public:
  // The game colour id of tone colour 1–8; 0 for any other.
  static std::int64_t gameColor(std::int64_t toneColor);
  // The text number 1–6 of an echo effect type ("_Wp05HibikiSkillType"); none for an unknown type.
  static std::optional<int> echoNumber(std::int64_t echoType);
  // The text number 0–11 of a high-frequency type ("_Wp05MusicSkillHighFreqType"); none for an
  // unknown type. The types are 64-bit: one of them (3131947693) lies above the 32-bit range.
  static std::optional<int> highFrequencyNumber(std::int64_t type);

  // "HibikiDataText_Wp05_" and the echo number, localised; empty for an unknown type.
  static std::string echoText(std::int64_t echoType);
  // "HighFreqDataText_Wp05_" and the number, localised; "---" for number 0 or an unknown type.
  static std::string highFrequencyText(std::int64_t type);

  // The melodies of a horn whose tone colours are `weaponTones`: every row, in table order, whose
  // non-zero tone colours are all among the horn's non-zero ones. A note's number is the position
  // (1–3) of its colour among the horn's tones, the later one when a colour repeats, 1 when the
  // colour has none. A row without name key is named by `highFrequencyText(highFreqType)`, any
  // other by its key's text with reference tags expanded.
  static std::vector<HornMelody> melodies(const std::array<std::int64_t, 3>& weaponTones,
                                          const std::vector<HornMelodyRow>& rows, std::int64_t highFreqType);

  // The rows of the melody table, in table order; empty without the table.
  static std::vector<HornMelodyRow> melodyRows();
  // The three tone colours of the horn's tone row (the "wp05musicskilltonetable" row whose id is
  // `uniqueType`); zeros without one.
  static std::array<std::int64_t, 3> weaponTones(std::int64_t uniqueType);
};
