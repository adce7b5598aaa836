// What a build card shows, worked out from the build and its summary: the listed skills, every
// gear tile (kind, name, icon, skill and decoration lines in their two columns) and the
// statistics. Plain C++ over the game tables; the painter only draws it.
//
// Builds come from outside (codes, links, pictures), so a gear, decoration or skill id that the
// tables lack never stops the card: its tile shows the kit's question mark and an empty name,
// and one log line names it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/gamedata/asset_image_ref.h"

class UserBuild;
class UserBuildSummary;
class UserDataProtocol;

namespace build_card {

// Jewel and text colour of a template decoration.
inline constexpr std::uint32_t kTemplateGreen = 0xFF7DD545;
// Lines of a tile's skill list, blanks included.
inline constexpr std::size_t kTileSkillLines = 7;

// How a slot is drawn, tested in this order.
enum class SlotKind {
  empty,           // no gear (a talisman also without a rarity)
  templ,           // gear id −1
  customTalisman,  // the talisman slot of a user's own talisman
  table,           // a row of "weapons", "amuletdata" or "armordata"
};
SlotKind slotKind(const UserDataProtocol& gear, std::size_t slot);

// One skill of the skills block.
struct ShownSkill {
  std::int64_t skillId = 0;
  std::int64_t level = 0;
  std::string name;
  AssetImageRef icon;
  // The level strip: pips up to `cap`, the first `reached` lit.
  int reached = 0;
  int cap = 0;
};
// The summary's skills in its order, without the category 1 and 2 skills whose level is below
// their first activation level. The card shows the first kMaxShownSkills of them.
std::vector<ShownSkill> listedSkills(const UserBuildSummary& summary);

// A tile's icon, as the kit draws it.
struct TileIcon {
  enum class Kind {
    emptyGear,    // the empty-slot image of slot `value`
    emptyWeapon,  // the empty-weapon image of weapon type `value`
    weapon,       // the icon of weapon type `value` at `rarity`
    armour,       // the icon of armour part `value` at `rarity`
    talisman,     // the talisman icon at `rarity`
    missing,      // the kit's question mark: an id the tables lack
  };
  Kind kind = Kind::emptyGear;
  int value = 0;
  int rarity = 0;
  friend bool operator==(const TileIcon&, const TileIcon&) = default;
};

// One 16-unit line of a tile.
struct TileLine {
  enum class Kind { blank, skill, decoration };
  Kind kind = Kind::blank;
  std::string text;
  // A skill line: the skill's icon (empty for a skill the tables lack).
  AssetImageRef skillIcon;
  // A decoration line: the slot icon's level (1-4 armour kind, 5-8 weapon kind), the jewel drawn in
  // it (0 none), its colour (a game colour id, or the template green) and whether the text is
  // the template green too.
  int slotCode = 0;
  int gemSize = 0;
  std::optional<std::int64_t> gemGameColour;
  bool templateGem = false;
  bool missing = false;  // a decoration id the tables lack
};

// A skill line, or a blank one for skill id 0.
TileLine skillLine(std::int64_t skillId, std::int64_t level);
// The line of a decoration place: blank without a slot; else the slot icon with the decoration's
// jewel and name, a template's green jewel of size 4 and "<skill> <level>", or "[空位]".
TileLine decorationLine(int slotCode, std::int64_t gem);

struct GearTile {
  std::size_t slot = 0;
  SlotKind kind = SlotKind::empty;
  std::string name;
  TileIcon icon;
  bool missingRow = false;
  // Up to 4 (weapon), 3 (talisman) or 7 (armour) skills, as the gear lists them.
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  // Slot icon levels: 0 none, 1-4 armour kind, 5-8 weapon kind.
  std::array<int, 3> slotCodes{};
  // An artian weapon shows its bar in the left column instead of skill lines.
  bool artianBar = false;
  std::int64_t weaponId = 0;
  std::vector<std::int64_t> artianIds;
  // The two columns of lines under the header.
  std::vector<TileLine> left;
  std::vector<TileLine> right;
};
GearTile gearTile(const UserBuild& build, std::size_t slot);
// Fills the tile's two columns from its skills and slot codes and the slot's decorations: armour has
// skills 1-5 on the left and the three decoration places then skills 6 and 7 on the right; a
// weapon skills 1-4 (nothing when empty, a template or an artian weapon) and the talisman skills
// 1-3 on the left, the decoration places on the right.
void layOutColumns(GearTile& tile, const UserDataProtocol& gear);

// The statistics block's values.
struct CardStats {
  // The sharpness gauge: only for a weapon in the card's weapon slot that has sharpness.
  bool sharpness = false;
  std::array<std::int64_t, 7> sharpnessBase{};
  std::array<std::int64_t, 7> sharpnessMax{};
  std::int64_t handicraft = 0;
  std::int64_t sharpnessAdded = 0;
  // [element type, value] of the elements above 0; none shows "-".
  std::vector<std::pair<std::int64_t, std::int64_t>> elements;
  std::string health;
  std::string stamina;
  std::string attack;
  std::string defence;
  std::string affinity;
  std::array<std::string, 5> resists;
};
CardStats cardStats(const UserBuildSummary& summary);

}  // namespace build_card
