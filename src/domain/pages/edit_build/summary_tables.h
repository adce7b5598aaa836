// The rows of the build editor's four summary tables (skills, resistances and defence, slots,
// decorations and free slots) as plain values, read from a saved-build summary: their order, names,
// cells, totals, badges, backgrounds and links. The view only draws them.
//
// Cells are the summary's eight sources: 0 the shown weapon, 1-5 the armour pieces, 6 the
// talisman, 7 decorations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UserBuildSummary;

namespace edit_build {

using SummaryCells = std::array<std::int64_t, 8>;

struct SummaryRow {
  enum class Icon {
    skill,          // the skill's icon (iconId = skill id)
    resistance,     // the resistance picture tinted `tint`
    defence,        // the game's defence icon
    slot,           // a slot of code `iconId`
    decoration,     // decoration `iconId` (size and colour from its row)
    templateDecor,  // a template decoration of size `iconId`, tinted green
  };
  Icon icon = Icon::skill;
  std::int64_t iconId = 0;
  std::uint32_t tint = 0;
  std::string name;
  SummaryCells cells{};
  std::int64_t total = 0;
  // Of the total, what the series skill's bonus adds (no source cell shows it).
  std::int64_t seriesBonus = 0;
  // The total is the least the build has: a template piece adds to it once chosen.
  bool atLeast = false;
  // A series skill's activation level in a grey badge after the name; 0 for none.
  std::int64_t badge = 0;
  // ARGB behind the name cell; none for no background.
  std::optional<std::uint32_t> background;
  // Where a tap leads; empty when the row is not tappable.
  std::string link;
};

struct SummaryTables {
  std::vector<SummaryRow> skills;
  std::vector<SummaryRow> resistances;  // five resistances, then defence
  std::vector<SummaryRow> slots;        // armour slot sizes 1-4, weapon slot sizes 1-4
  std::vector<SummaryRow> decorations;  // decorations, then free slots
};

SummaryTables summaryTables(const UserBuildSummary& summary);

// The background of a skill row by its category: 0 light blue, 1 and 2 the series tints, 3
// light red, all at alpha 128; none for any other.
std::optional<std::uint32_t> skillCategoryBackground(std::int64_t category);

// Decoration order: real decorations by size descending, then id ascending; a template
// decoration (negative id) sorts by id against anything, so templates come first.
bool decorationBefore(std::int64_t a, std::int64_t aSize, std::int64_t b, std::int64_t bSize);

}  // namespace edit_build
