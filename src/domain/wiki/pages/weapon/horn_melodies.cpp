/*
 * Turns hunting horn tone data into melody entries. melodyRows() loads every row of the melody
 * tone-colour table, and weaponTones() reads a weapon's three tone colours. melodies() keeps the
 * rows whose non-zero colours the weapon has, and turns each colour into a game colour and note
 * number. It also sets each melody's icon and localised name. echoText() and highFrequencyText()
 * map fixed type codes through small tables to numbered text keys.
 */
#include "domain/wiki/pages/weapon/horn_melodies.h"

#include <algorithm>
#include <utility>

#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"

namespace {

// Fixed identifiers of the game data and the numbers of their texts.
constexpr std::pair<std::int64_t, int> kEchoNumbers[] = {
    {2134793984, 1}, {-555195648, 2}, {-251547536, 3}, {1632679296, 4}, {1543954688, 5}, {650049344, 6},
};
constexpr std::pair<std::int64_t, int> kHighFrequencyNumbers[] = {
    {-903091968, 0},  {60540128, 1},    {-1868362112, 2}, {1895501312, 3},
    {-1711223296, 4}, {1931677312, 5},  {-1068409344, 6}, {2096039680, 7},
    {1434692352, 8},  {-2078787200, 9}, {3131947693, 10}, {-1732136192, 11},
};

// A linear lookup of a code in a fixed pair table; an unknown code gives nullopt.
template <std::size_t N>
std::optional<int> numberOf(const std::pair<std::int64_t, int> (&table)[N], std::int64_t key) {
  for (const auto& [code, number] : table) {
    if (code == key) return number;
  }
  return std::nullopt;
}

}  // namespace

std::int64_t HornMelodies::gameColor(std::int64_t toneColor) {
  static constexpr std::int64_t kColors[] = {20, 5, 7, 10, 14, 17, 16, 1};
  // Tone colours 1–8 index kColors counting from one, so tone 2 gives 5; any other value gives 0.
  return toneColor >= 1 && toneColor <= 8 ? kColors[toneColor - 1] : 0;
}

std::optional<int> HornMelodies::echoNumber(std::int64_t echoType) {
  return numberOf(kEchoNumbers, echoType);
}

std::optional<int> HornMelodies::highFrequencyNumber(std::int64_t type) {
  return numberOf(kHighFrequencyNumbers, type);
}

std::string HornMelodies::echoText(std::int64_t echoType) {
  const std::optional<int> number = echoNumber(echoType);
  // An unknown echo type gives an empty string instead of a placeholder.
  return number ? Local::tr("HibikiDataText_Wp05_" + std::to_string(*number)) : std::string();
}

std::string HornMelodies::highFrequencyText(std::int64_t type) {
  const std::optional<int> number = highFrequencyNumber(type);
  // Both an unknown type and the entry numbered 0 show "---".
  if (!number || *number == 0) return "---";
  return Local::tr("HighFreqDataText_Wp05_" + std::to_string(*number));
}

std::vector<HornMelody> HornMelodies::melodies(const std::array<std::int64_t, 3>& weaponTones,
                                               const std::vector<HornMelodyRow>& rows,
                                               std::int64_t highFreqType) {
  // When a colour fills several weapon slots, the last match wins; tones {3,5,3} give note 3 for
  // colour 3, and a colour the weapon lacks gives 1.
  const auto noteNumber = [&weaponTones](std::int64_t color) {
    std::int64_t number = 1;
    for (std::size_t i = 0; i < weaponTones.size(); ++i) {
      if (weaponTones[i] == color) number = static_cast<std::int64_t>(i) + 1;
    }
    return number;
  };
  // Colour 0 is an empty note and is always playable, so a row with a zero fourth colour can still
  // pass.
  const auto playable = [&weaponTones](std::int64_t color) {
    return color == 0 || std::find(weaponTones.begin(), weaponTones.end(), color) != weaponTones.end();
  };
  std::vector<HornMelody> melodies;
  for (const HornMelodyRow& row : rows) {
    if (!std::all_of(row.toneColors.begin(), row.toneColors.end(), playable)) continue;
    HornMelody melody;
    for (std::int64_t color : row.toneColors) {
      // Zero colours are skipped, so a melody can have fewer than four notes.
      if (color != 0) melody.notes.push_back({gameColor(color), noteNumber(color)});
    }
    // Icon id 0 uses image 216, and other ids are offset by 141, so icon 5 gives
    // img_icon_misc_146.
    melody.iconName =
        "img_icon_misc/img_icon_misc_" + std::to_string(row.iconId == 0 ? 216 : row.iconId + 141);
    // A row without a name key is named after the weapon's high-frequency type.
    if (row.nameKey.empty()) {
      melody.name = highFrequencyText(highFreqType);
    } else {
      I18nManager::Options options;
      options.defaultValue = std::string();
      melody.name = Local::replaceRef(I18nManager::localize(row.nameKey, options));
    }
    melodies.push_back(std::move(melody));
  }
  return melodies;
}

namespace {

// The integer in the column, 0 when it is missing or holds something else: these rows come from
// the downloaded data set and a bad cell only leaves out a note.
std::int64_t hornInt(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

// The text version of hornInt: a missing or non-text cell gives an empty name key.
std::string hornText(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::string>(cell);
  return value == nullptr ? std::string() : *value;
}

}  // namespace

std::vector<HornMelodyRow> HornMelodies::melodyRows() {
  std::vector<HornMelodyRow> rows;
  // The cached table's row order is kept, and melodies() keeps the same order.
  for (const DataTDRow* row : Cache::getTableRows("wp05musicskilltonecolortable")) {
    HornMelodyRow melody;
    melody.iconId = hornInt(*row, "icon_id");
    melody.nameKey = hornText(*row, "name_key");
    // Columns _ToneColor1 to _ToneColor4 fill slots 0–3; a missing cell reads as 0 and so drops
    // that note.
    for (int i = 0; i < 4; ++i) melody.toneColors[i] = hornInt(*row, "_ToneColor" + std::to_string(i + 1));
    rows.push_back(std::move(melody));
  }
  return rows;
}

std::array<std::int64_t, 3> HornMelodies::weaponTones(std::int64_t uniqueType) {
  const DataTDRow* tones = Cache::getTableRowByIDSafely("wp05musicskilltonetable", uniqueType);
  // An unknown unique type gives three zero colours, so only rows whose colours are all zero stay
  // playable.
  if (tones == nullptr) return {0, 0, 0};
  return {hornInt(*tones, "_ToneColor1"), hornInt(*tones, "_ToneColor2"), hornInt(*tones, "_ToneColor3")};
}
