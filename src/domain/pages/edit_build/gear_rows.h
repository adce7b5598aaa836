// What each gear row of the build editor shows and where its taps lead, worked out from the build
// alone: the row's state, name and colour, the icon's inputs, the decoration rows, the detail link
// and the chooser addresses of the box, the name line and every decoration slot.
//
// Plain C++ over the game tables, so the addresses can be checked without a display. Builds come
// from outside (share codes, the service), so a gear or decoration id the tables lack is read as
// a missing row: an empty name and the kit's question mark, no link, and no cell of it is read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class UserBuild;

namespace edit_build {

enum class GearState { empty, templ, gear };

enum class NameColour {
  contrast,      // white
  templ,         // template green 0xFF7DD545
  customArmour,  // the afflicted pink, lightened
};

enum class DecorationKind { templ, decoration, empty };

struct DecorationRow {
  int index = 0;  // decoration slot 0-2 of the gear
  DecorationKind kind = DecorationKind::empty;
  std::int64_t gemId = 0;
  std::string text;
  // The slot's size code: 0 none, 1-4 armour kind, 5-8 weapon kind of size code − 4.
  int sizeCode = 0;
  // The jewel drawn in the slot: 0 none, 4 for a template, else the decoration's own size.
  int gemSize = 0;
  // The decoration's "_IconColor" (a game colour id); none for templates and empty slots.
  std::optional<std::int64_t> gameColour;
  bool missingRow = false;  // a decoration id the tables lack
  bool checked = false;
  std::string pickerUrl;
};

struct GearRow {
  std::size_t slot = 0;
  GearState state = GearState::empty;
  std::string name;
  NameColour colour = NameColour::contrast;
  // Weapon slots: the template's type, the weapon's, or for an empty slot the type last shown in
  // the wiki's weapon list. −1 for the other slots.
  int weaponType = -1;
  int rarity = 0;
  bool custom = false;
  // The gear id is not in its table.
  bool missingRow = false;
  std::array<int, 3> sizeCodes{};
  std::optional<std::string> detailLink;
  std::string boxUrl;
  std::string nameLineUrl;
  // A custom talisman with content that the user's collection lacks (a shared build's).
  bool talismanWarning = false;
  // Where OK on the warning leads: the talisman editor with a copy of it.
  std::string talismanCopyUrl;
  // An artian weapon: its bar and the bar's address.
  bool artian = false;
  std::string artianBarUrl;
  // The data entry whose attribute column the row shows ("weapons", "armordata", "amuletdata",
  // "customamulet"); empty for none.
  std::string attributeEntry;
  std::vector<DecorationRow> decorations;
};

struct GearRowInputs {
  // The weapon type an empty weapon slot shows and opens its chooser on (0-13).
  int emptyWeaponType = 0;
  // Whether the user's collection holds the talisman with that id.
  std::function<bool(std::int64_t id)> ownsTalisman;
};

// The slots in the list's order: the shown weapon (5, or 6 for the second weapon), armour 0-4,
// the talisman.
std::array<std::size_t, 7> shownSlots(bool useMainWeapon);

// One row.
GearRow gearRow(const UserBuild& build, std::size_t slot, const GearRowInputs& inputs);

// "app://sub/artian_weapon?editbuild=<1|2>&fixweapon=1" for weapon slot 5 or 6.
std::string artianEditorUrl(std::size_t slot);

}  // namespace edit_build
