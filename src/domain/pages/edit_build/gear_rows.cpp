/*
 * Turns one gear slot of a build into a GearRow. gearRow classifies the slot as empty, template
 * (gear id −1) or gear, then passes it to the weapon, talisman or armour filler, then adds the
 * decoration slots. Each filler builds chooser addresses from the kChoose prefix and returns early
 * for the empty and template states. Table lookups use the safe cache read, so an unknown id only
 * sets missingRow and returns before any cell is read. Decoration rows read the sizeCodes set by
 * the filler, so they must come after it.
 */
#include "domain/pages/edit_build/gear_rows.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/core/parsed_uri.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/pages/edit_build/cell_reads.h"
#include "domain/wiki/values/entry_values.h"

namespace edit_build {
namespace {

constexpr std::string_view kChoose = "app://sub/choose/build/";

std::string str(std::int64_t n) {
  return std::to_string(n);
}

// A type outside 0 to kWeaponTypeCount − 1 gives the fallback, which is itself clamped to 0–13.
int validWeaponType(std::int64_t type, int fallback) {
  return type >= 0 && type < kWeaponTypeCount ? static_cast<int>(type) : std::clamp(fallback, 0, 13);
}

std::string typeName(int weaponType) {
  return std::string(weaponTypeName(weaponType));
}

// The three "_SlotLevel" sizes of a row; missing entries and other kinds of cell read 0.
std::array<int, 3> rowSlots(const DataTDRow& row) {
  std::array<int, 3> out{};
  const TdValue* cell = row.getField("_SlotLevel");
  const auto* sizes = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  if (sizes == nullptr) return out;
  for (std::size_t i = 0; i < 3 && i < sizes->size(); ++i) out[i] = static_cast<int>((*sizes)[i]);
  return out;
}

// The gear's own slot sizes, padded with 0 or cut down to three.
std::array<int, 3> ownSlots(const UserDataProtocol& gear) {
  std::array<int, 3> out{};
  for (std::size_t i = 0; i < 3 && i < gear.slots.size(); ++i) out[i] = static_cast<int>(gear.slots[i]);
  return out;
}

// "1," followed by the three sizes: the template filter of the choosers.
std::string templateSlotsParam(const UserDataProtocol& gear) {
  const std::array<int, 3> s = ownSlots(gear);
  return "1," + str(s[0]) + "," + str(s[1]) + "," + str(s[2]);
}

// Weapon slots use size codes 5–8: size 2 becomes code 6, and 0 stays 0 (no slot).
std::array<int, 3> weaponCodes(std::array<int, 3> sizes) {
  for (int& s : sizes) s = s != 0 ? s + 4 : 0;
  return sizes;
}

// A piece without a series row has no rarity of its own: it shows rarity 0.
int armourRarity(const DataTDRow& row) {
  // ArmorRow::rarity may throw for such pieces; any exception maps to rarity 0 instead of failing
  // the row.
  try {
    return static_cast<int>(ArmorRow::rarity(row));
  } catch (const std::exception&) {
    return 0;
  }
}

void addDecorationSlots(GearRow& row, const UserDataProtocol& gear) {
  // Every picker address ends with slot, index and size code, for example "&part=2&idx=0&size=3".
  const std::string where = "&part=" + str(static_cast<std::int64_t>(row.slot));
  for (int i = 0; i < 3; ++i) {
    // Missing gem entries count as empty.
    const std::int64_t gem = static_cast<std::size_t>(i) < gear.gems.size() ? gear.gems[i] : 0;
    const int code = row.sizeCodes[static_cast<std::size_t>(i)];
    // Skipped only when the slot has neither a gem nor a size, so a gem in a slot the gear lacks
    // is still listed.
    if (gem == 0 && code == 0) continue;
    DecorationRow d;
    d.index = i;
    d.gemId = gem;
    d.sizeCode = code;
    const std::string tail = where + "&idx=" + str(i) + "&size=" + str(code);
    const std::string picker = std::string(kChoose) + "accessorydata?";
    if (gem < 0) {
      // Template decorations store minus (skill id × 10 + level): −1234 gives skill 123 at level
      // 4.
      const std::int64_t skillId = -gem / 10;
      const std::int64_t level = -gem % 10;
      const std::string skill = Local::getSkillName(skillId);
      d.kind = DecorationKind::templ;
      d.text = skill + " " + str(level);
      d.gemSize = 4;
      d.checked = true;
      // The template's picker searches by the skill name and level joined without a blank.
      d.pickerUrl = picker + "keyword=" + ParsedUri::encodeComponent(skill + str(level)) + tail;
    } else if (gem > 0) {
      d.kind = DecorationKind::decoration;
      d.checked = true;
      // Only a known decoration sets the name, size and colour; otherwise the row is flagged and
      // those keep their defaults.
      if (const DataTDRow* decor = Cache::getTableRowByIDSafely("accessorydata", gem)) {
        d.text = Local::getDecorName(gem);
        d.gemSize = static_cast<int>(intCellOr(*decor, "_SlotLevelAcc", 0));
        d.gameColour = intCellOr(*decor, "_IconColor", 0);
      } else {
        d.missingRow = true;
      }
      // The picker highlights the current decoration even when its row is missing.
      d.pickerUrl = picker + "highlight=" + str(gem) + tail;
    } else {
      d.kind = DecorationKind::empty;
      d.text = Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"});
      // substr(1) drops the leading "&", since no parameter comes before it here.
      d.pickerUrl = picker + tail.substr(1);
    }
    row.decorations.push_back(std::move(d));
  }
}

void fillWeapon(GearRow& row, const UserWeaponData& weapon, const GearRowInputs& inputs) {
  const std::string part = "part=" + str(static_cast<std::int64_t>(row.slot));
  const std::string list = std::string(kChoose) + "weapons/";
  // An empty weapon slot opens the chooser on the type from the inputs, not on any stored type.
  if (row.state == GearState::empty) {
    row.weaponType = validWeaponType(inputs.emptyWeaponType, 0);
    row.name = Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"});
    row.boxUrl = list + typeName(row.weaponType) + "?" + part;
    row.nameLineUrl = row.boxUrl;
    return;
  }
  if (row.state == GearState::templ) {
    // A template's stored type is used when it is valid; otherwise the empty-slot type is used.
    row.weaponType = validWeaponType(weapon.weaponType, inputs.emptyWeaponType);
    row.colour = NameColour::templ;
    row.name =
        Local::tr("loc_qyrn_xx_weapontemplate",
                  {.args = FormatArgs{Local::getWeaponTypeName(row.weaponType)}, .def = "%s 武器通用模板"});
    row.sizeCodes = weaponCodes(ownSlots(weapon));
    row.boxUrl = list + typeName(row.weaponType) + "?" + part;
    // The name line filters the chooser by the template's slot sizes, while the box opens the
    // unfiltered list.
    row.nameLineUrl = list + typeName(row.weaponType) + "?slots=" + templateSlotsParam(weapon) + "&" + part;
    return;
  }
  const std::int64_t id = weapon.gearId;
  // The type is taken from the id first, so the addresses are set even when the row turns out to
  // be missing.
  row.weaponType = validWeaponType(weaponTypeIndexOfId(id), inputs.emptyWeaponType);
  row.boxUrl = list + typeName(row.weaponType) + "?highlight=" + str(id) + "&" + part;
  row.nameLineUrl = row.boxUrl;
  const DataTDRow* tableRow = Cache::getTableRowByIDSafely("weapons", id);
  // Unknown weapon: the name, rarity, slots and links stay empty.
  if (tableRow == nullptr) {
    row.missingRow = true;
    return;
  }
  row.artian = isArtianWeapon(id);
  std::shared_ptr<const DataTDRow> combined;
  // Artian weapons show their row merged with their parts; combined keeps that row alive for the
  // reads below.
  if (row.artian) combined = combineArtianDatarow(weapon.artianIds, *tableRow);
  const DataTDRow& shown = combined ? *combined : *tableRow;
  // The shown row's weapon_type replaces the id's type when that value is a valid type.
  row.weaponType = validWeaponType(intCellOr(shown, "weapon_type", row.weaponType), row.weaponType);
  row.name = Local::getWeaponName(id, row.weaponType);
  // Rarity is 18 minus "_Rare": a _Rare of 12 shows rarity 6, and a missing cell gives 0.
  row.rarity = static_cast<int>(18 - intCellOr(shown, "_Rare", 18));
  row.sizeCodes = weaponCodes(rowSlots(shown));
  row.detailLink = "app://enddrawer/detail/weapons?id=" + str(id);
  if (row.artian) {
    *row.detailLink += "&artian=" + str(encodeArtianIds(weapon.artianIds)) + "&fromeditor=1";
    row.artianBarUrl = artianEditorUrl(row.slot);
  }
  row.attributeEntry = "weapons";
}

void fillTalisman(GearRow& row, const UserTalismanData& talisman, const GearRowInputs& inputs) {
  const std::string list = std::string(kChoose) + "amuletdata";
  if (row.state == GearState::empty) {
    row.name = Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"});
    row.boxUrl = list;
    row.nameLineUrl = list;
    return;
  }
  const std::array<int, 3> sizes = ownSlots(talisman);
  std::array<int, 3> codes{};
  for (std::size_t i = 0; i < 3; ++i) {
    // A slot whose slotType is positive is of weapon kind and takes code size + 4; other slots
    // keep the plain size.
    const bool weaponKind = i < talisman.slotType.size() && talisman.slotType[i] > 0;
    codes[i] = sizes[i] != 0 && weaponKind ? sizes[i] + 4 : sizes[i];
  }
  if (row.state == GearState::templ) {
    row.colour = NameColour::templ;
    row.name = Local::tr("loc_qyrn_talisman_templates", {.def = "护石通用模板"});
    row.rarity = 0;
    row.sizeCodes = codes;
    row.boxUrl = list;
    row.nameLineUrl = list + "?slots=" + templateSlotsParam(talisman) + "&custom=1";
    return;
  }
  const std::int64_t id = talisman.gearId;
  row.boxUrl = list + "?highlight=" + str(id);
  row.nameLineUrl = row.boxUrl;
  // Custom talismans are not looked up in the table, so they never set missingRow.
  if (talisman.custom) {
    row.custom = true;
    row.name = Local::getTalismanName(talisman.rarity);
    row.rarity = static_cast<int>(talisman.rarity);
    row.sizeCodes = codes;
    UserTalisman copy;
    copy.fromGear(talisman);
    // A missing ownsTalisman callback counts as not owned.
    const bool owned = inputs.ownsTalisman && inputs.ownsTalisman(id);
    // An empty custom talisman never warns.
    row.talismanWarning = !copy.isEmpty() && !owned;
    if (row.talismanWarning) {
      // The copy's id is set to 0 before export, matching the id=0 of the editor address.
      copy.id = 0;
      row.talismanCopyUrl =
          "app://sub/edit/talisman?id=0&data=" + ParsedUri::encodeComponent(copy.exportData());
    } else {
      row.detailLink = EntryValues::talismanEditorUrl(id);
    }
    row.attributeEntry = "customamulet";
    return;
  }
  const DataTDRow* tableRow = Cache::getTableRowByIDSafely("amuletdata", id);
  if (tableRow == nullptr) {
    row.missingRow = true;
    return;
  }
  row.name = Local::getAmuletName(id);
  // The same 18 − "_Rare" rule as weapons.
  row.rarity = static_cast<int>(18 - intCellOr(*tableRow, "_Rare", 18));
  row.detailLink = "app://enddrawer/detail/amuletdata?id=" + str(id);
  row.attributeEntry = "amuletdata";
}

void fillArmour(GearRow& row, const UserArmorData& armour) {
  const std::string list = std::string(kChoose) + "armordata?";
  const std::string part = "part=" + str(static_cast<std::int64_t>(row.slot));
  if (row.state == GearState::empty) {
    row.name = Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"});
    row.boxUrl = list + part;
    row.nameLineUrl = row.boxUrl;
    return;
  }
  if (row.state == GearState::templ) {
    row.colour = NameColour::templ;
    row.name = Local::tr("loc_qyrn_armor_templates", {.def = "防具通用模板"});
    row.sizeCodes = ownSlots(armour);
    row.boxUrl = list + part;
    row.nameLineUrl = list + "slots=" + templateSlotsParam(armour) + "&part=" + str(armour.part);
    return;
  }
  const std::int64_t id = armour.gearId;
  // Custom armour is still looked up by id; only its colour and name-line address differ.
  row.custom = armour.custom;
  if (row.custom) row.colour = NameColour::customArmour;
  row.boxUrl = list + "highlight=" + str(id) + "&" + part;
  row.nameLineUrl =
      row.custom ? list + "highlight=" + str(id) + "&custom=1&part=" + str(armour.part) : row.boxUrl;
  const DataTDRow* tableRow = Cache::getTableRowByIDSafely("armordata", id);
  if (tableRow == nullptr) {
    row.missingRow = true;
    return;
  }
  row.name = Local::getArmorName(id);
  // Armour rarity comes from ArmorRow through armourRarity, not from the 18 − "_Rare" rule.
  row.rarity = armourRarity(*tableRow);
  // Armour slots keep the plain size codes 1–4.
  row.sizeCodes = rowSlots(*tableRow);
  row.detailLink = "app://enddrawer/detail/armordata?id=" + str(id);
  row.attributeEntry = "armordata";
}

}  // namespace

// Seven rows: one weapon, armour slots 0–4, then the talisman.
std::array<std::size_t, 7> shownSlots(bool useMainWeapon) {
  return {
      useMainWeapon ? UserBuild::kMainWeapon : UserBuild::kSecondWeapon, 0, 1, 2, 3, 4, UserBuild::kTalisman};
}

std::string artianEditorUrl(std::size_t slot) {
  // Only the second weapon slot gives 2; any other slot gives 1.
  return "app://sub/artian_weapon?editbuild=" + std::string(slot == UserBuild::kSecondWeapon ? "2" : "1") +
         "&fixweapon=1";
}

GearRow gearRow(const UserBuild& build, std::size_t slot, const GearRowInputs& inputs) {
  GearRow row;
  row.slot = slot;
  // at() throws for a slot outside the build's gears.
  const UserDataProtocol& gear = *build.gears.at(slot);
  // A non-empty gear with id −1 is a template; any other non-empty gear is real gear.
  row.state = gear.isEmpty() ? GearState::empty : gear.gearId == -1 ? GearState::templ : GearState::gear;
  if (slot == UserBuild::kMainWeapon || slot == UserBuild::kSecondWeapon) {
    fillWeapon(row, build.weapon(slot), inputs);
  } else if (slot == UserBuild::kTalisman) {
    fillTalisman(row, build.talisman(), inputs);
  } else {
    fillArmour(row, build.armor(slot));
  }
  // Runs after the filler because it reads row.sizeCodes.
  addDecorationSlots(row, gear);
  return row;
}

}  // namespace edit_build
