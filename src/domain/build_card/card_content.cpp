/*
 * Turns a user build and its summary into what a build card shows: one GearTile per equipment
 * slot, plus the summary's listed skills and stats. gearTile picks the slot kind and hands the
 * tile to the weapon, talisman or armour filler, which set the name, icon, skills and slot codes
 * from the user's data or the game tables. A tile whose table row is absent is then turned into
 * the missing icon, and last the left and right columns are laid out. Tables are reached through
 * summary_rows and names through Local. An id the tables lack yields a warning line and an empty
 * or missing entry.
 */
#include "domain/build_card/card_content.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

#include "base/sdk/core/logger.h"
#include "base/sdk/formats/td_value.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_type.h"

namespace build_card {
namespace {

// Every warning of this file goes to the logger named BuildCard.
const Logger& cardLog() {
  return Logger::get("BuildCard");
}

// The integer in the column, or `fallback` for a missing column or a cell of another kind.
std::int64_t intOr(const DataTDRow& row, std::string_view column, std::int64_t fallback) {
  const TdValue* cell = row.getField(column);
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value != nullptr ? *value : fallback;
}

// Element i of an integer-list column; 0 past its end or for a cell of another kind.
std::int64_t listAt(const DataTDRow& row, std::string_view column, std::size_t i) {
  const TdValue* cell = row.getField(column);
  const auto* list = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  return list != nullptr && i < list->size() ? (*list)[i] : 0;
}

// The row's first `count` skills with a skill id ("skill_id" / "_SkillLevel").
std::vector<std::pair<std::int64_t, std::int64_t>> rowSkills(const DataTDRow& row, std::size_t count) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (std::size_t i = 0; i < count; ++i) {
    // Reads skill_id and _SkillLevel in parallel. A zero id is dropped without keeping its place.
    // Example: ids [10, 0, 12] with levels [3, 1, 2] and count 3 give (10,3) and (12,2).
    const std::int64_t id = listAt(row, "skill_id", i);
    if (id != 0) out.emplace_back(id, listAt(row, "_SkillLevel", i));
  }
  return out;
}

std::array<int, 3> ownSlots(const UserDataProtocol& gear) {
  std::array<int, 3> out{};
  // Slots beyond the user's list stay 0, meaning no slot; entries past the third are ignored.
  for (std::size_t i = 0; i < 3 && i < gear.slots.size(); ++i) out[i] = static_cast<int>(gear.slots[i]);
  return out;
}

std::array<int, 3> rowSlots(const DataTDRow& row) {
  std::array<int, 3> out{};
  // A row without _SlotLevel yields three zeros through listAt.
  for (std::size_t i = 0; i < 3; ++i) out[i] = static_cast<int>(listAt(row, "_SlotLevel", i));
  return out;
}

std::array<int, 3> weaponKind(std::array<int, 3> sizes) {
  // A weapon slot code is its size plus 4, and 0 stays 0. Example: [3, 1, 0] becomes [7, 5, 0].
  // decorationLine receives these coded values.
  for (int& s : sizes) s = s != 0 ? s + 4 : 0;
  return sizes;
}

// A template or custom talisman's sizes, weapon kind where its slot type says so.
std::array<int, 3> talismanCodes(const UserTalismanData& talisman) {
  std::array<int, 3> codes = ownSlots(talisman);
  for (std::size_t i = 0; i < 3; ++i) {
    // Only a slotType entry of 1 gives the weapon code. A slot with no slotType entry keeps its
    // plain size.
    const bool weaponSlot = i < talisman.slotType.size() && talisman.slotType[i] == 1;
    if (codes[i] != 0 && weaponSlot) codes[i] += 4;
  }
  return codes;
}

int rarityOf(const DataTDRow& row) {
  // Example: _Rare 15 gives rarity 3. A row without _Rare gives 18 − 18 = 0.
  return static_cast<int>(18 - intOr(row, "_Rare", 18));
}

// The skill's name, or none (and one log line) for a skill the tables lack.
std::optional<std::string> skillName(std::int64_t skillId) {
  // A missing row returns before Local is asked. An exception from Local for a present row is also
  // turned into none, with a warning.
  if (summary_rows::skillRow(skillId) == nullptr) {
    cardLog().warning("skill " + std::to_string(skillId) + " is not in the tables");
    return std::nullopt;
  }
  try {
    return Local::getSkillName(skillId);
  } catch (const std::exception& e) {
    cardLog().warning("skill " + std::to_string(skillId) + " has no name: " + e.what());
    return std::nullopt;
  }
}

std::string emptyText() {
  return Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"});
}

std::vector<TileLine> skillList(const GearTile& tile) {
  std::vector<TileLine> lines;
  for (const auto& [id, level] : tile.skills) {
    // Zero ids are skipped and the list stops at kTileSkillLines. resize then pads it with default
    // lines, keeping the fixed length that layOutColumns slices.
    if (id != 0 && lines.size() < kTileSkillLines) lines.push_back(skillLine(id, level));
  }
  lines.resize(kTileSkillLines);
  return lines;
}

}  // namespace

// The right column always starts with three decoration lines, pairing slot code i with gems[i], or
// 0 when the user has fewer gems. The left column depends on the slot: a talisman shows three
// skill lines and a table weapon four. Armour shows five, and its remaining skill lines are
// appended to the right column after the decorations.
void layOutColumns(GearTile& tile, const UserDataProtocol& gear) {
  std::vector<TileLine> decorations;
  for (std::size_t i = 0; i < 3; ++i) {
    decorations.push_back(decorationLine(tile.slotCodes[i], i < gear.gems.size() ? gear.gems[i] : 0));
  }
  const std::vector<TileLine> skills = skillList(tile);
  tile.right = decorations;
  if (tile.slot == UserBuild::kTalisman) {
    tile.left.assign(skills.begin(), skills.begin() + 3);
  } else if (tile.slot == UserBuild::kMainWeapon || tile.slot == UserBuild::kSecondWeapon) {
    // An empty or template weapon has nothing on the left; an artian one its bar.
    if (gear.gearId > 0 && !tile.artianBar) tile.left.assign(skills.begin(), skills.begin() + 4);
  } else {
    tile.left.assign(skills.begin(), skills.begin() + 5);
    tile.right.insert(tile.right.end(), skills.begin() + 5, skills.end());
  }
}

namespace {

void fillWeapon(GearTile& tile, const UserWeaponData& weapon) {
  if (tile.kind == SlotKind::templ) {
    // The stored weaponType is clamped into the table range, so any value yields a name and an
    // icon.
    const int type = std::clamp(static_cast<int>(weapon.weaponType), 0, kWeaponTypeCount - 1);
    tile.name = Local::tr("loc_qyrn_xx_weapontemplate",
                          {.args = FormatArgs{Local::getWeaponTypeName(type)}, .def = "%s 武器通用模板"});
    tile.icon = {TileIcon::Kind::emptyWeapon, type, 0};
    // Template weapons take their sizes from the user's own slots, since there is no table row.
    tile.slotCodes = weaponKind(ownSlots(weapon));
    return;
  }
  const DataTDRow* row = summary_rows::weaponRow(weapon.gearId);
  // Only the flag is set here; gearTile replaces the name and icon and logs the warning.
  if (row == nullptr) {
    tile.missingRow = true;
    return;
  }
  tile.weaponId = weapon.gearId;
  tile.artianBar = isArtianWeapon(weapon.gearId);
  std::shared_ptr<const DataTDRow> combined;
  if (tile.artianBar) {
    tile.artianIds = weapon.artianIds;
    // An artian weapon is shown from the row combined from its artian ids. When the combination
    // gives no row, the plain weapon row is used.
    combined = combineArtianDatarow(weapon.artianIds, *row);
  }
  const DataTDRow& shown = combined ? *combined : *row;
  // weapon_type of the shown row wins, and the type derived from the id is only the fallback. Any
  // result out of range becomes 0.
  int type = static_cast<int>(intOr(shown, "weapon_type", weaponTypeIndexOfId(weapon.gearId)));
  if (type < 0 || type >= kWeaponTypeCount) type = 0;
  tile.name = Local::getWeaponName(weapon.gearId, type);
  tile.icon = {TileIcon::Kind::weapon, type, rarityOf(shown)};
  tile.skills = rowSkills(shown, 4);
  tile.slotCodes = weaponKind(rowSlots(shown));
}

void fillTalisman(GearTile& tile, const UserTalismanData& talisman) {
  if (tile.kind == SlotKind::templ) {
    tile.name = Local::tr("loc_qyrn_talisman_templates", {.def = "护石通用模板"});
    tile.icon = {TileIcon::Kind::talisman, 0, 0};
    tile.slotCodes = talismanCodes(talisman);
    return;
  }
  if (tile.kind == SlotKind::customTalisman) {
    // Named and coloured by the talisman's own rarity. Only its first three skills are kept, zero
    // ids included; skillList drops those later.
    tile.name = Local::getTalismanName(talisman.rarity);
    tile.icon = {TileIcon::Kind::talisman, 0, static_cast<int>(talisman.rarity)};
    for (const auto& skill : talisman.skills) {
      if (tile.skills.size() < 3) tile.skills.push_back(skill);
    }
    tile.slotCodes = talismanCodes(talisman);
    return;
  }
  const DataTDRow* row = summary_rows::amuletRow(talisman.gearId);
  if (row == nullptr) {
    tile.missingRow = true;
    return;
  }
  tile.name = Local::getAmuletName(talisman.gearId);
  tile.icon = {TileIcon::Kind::talisman, 0, rarityOf(*row)};
  tile.skills = rowSkills(*row, 3);
  // Table talismans use the user's slot sizes unchanged, with no weapon code, unlike template and
  // custom ones.
  tile.slotCodes = ownSlots(talisman);
}

void fillArmour(GearTile& tile, const UserArmorData& armour) {
  // The slot index doubles as the icon variant for both the template and the table armour icon.
  const int part = static_cast<int>(tile.slot);
  if (tile.kind == SlotKind::templ) {
    tile.name = Local::tr("loc_qyrn_armor_templates", {.def = "防具通用模板"});
    tile.icon = {TileIcon::Kind::emptyGear, part, 0};
    tile.slotCodes = ownSlots(armour);
    return;
  }
  const DataTDRow* row = summary_rows::armorRow(armour.gearId);
  if (row == nullptr) {
    tile.missingRow = true;
    return;
  }
  tile.name = Local::getArmorName(armour.gearId);
  // A piece without a series row has no rarity of its own.
  int rarity = 0;
  try {
    rarity = static_cast<int>(ArmorRow::rarity(*row));
  } catch (const std::exception&) {
  }
  tile.icon = {TileIcon::Kind::armour, part, rarity};
  // Up to seven skills, which layOutColumns splits five to the left and the rest to the right.
  tile.skills = rowSkills(*row, 7);
  tile.slotCodes = rowSlots(*row);
}

}  // namespace

// Order matters: emptiness first, then the template id −1, then a custom talisman (only in the
// talisman slot). Everything else is looked up in the tables.
SlotKind slotKind(const UserDataProtocol& gear, std::size_t slot) {
  if (gear.isEmpty()) return SlotKind::empty;
  if (gear.gearId == -1) return SlotKind::templ;
  if (slot == UserBuild::kTalisman && gear.custom) return SlotKind::customTalisman;
  return SlotKind::table;
}

std::vector<ShownSkill> listedSkills(const UserBuildSummary& summary) {
  std::vector<ShownSkill> out;
  for (const SkillSourceData& source : summary.skills) {
    const DataTDRow& row = *source.skill;
    const std::int64_t category = summary_rows::skillCategory(row);
    const bool activated =
        (category != 1 && category != 2) || SkillRow::getActivateSkillLevelIndex(row, source.level) != 0;
    if (!activated) continue;
    ShownSkill shown;
    shown.skillId = source.skillId();
    shown.level = source.level;
    // A skill absent from the tables is still listed, with an empty name.
    shown.name = skillName(shown.skillId).value_or("");
    try {
      shown.icon = SkillRow::icon(row);
    } catch (const std::exception&) {
    }
    const std::int64_t cap = SkillRow::levelCapMin(row);
    // A level of −1 shows skill_max_cap, or the row's minimum level cap when that column is
    // absent. Any other level shows as it is.
    shown.reached = static_cast<int>(source.level == -1 ? intOr(row, "skill_max_cap", cap) : source.level);
    shown.cap = static_cast<int>(cap);
    out.push_back(std::move(shown));
  }
  return out;
}

TileLine skillLine(std::int64_t skillId, std::int64_t level) {
  TileLine line;
  // Id 0 gives a default line, which is the padding skillList relies on.
  if (skillId == 0) return line;
  line.kind = TileLine::Kind::skill;
  const std::optional<std::string> name = skillName(skillId);
  // A skill the tables lack: the question mark (its empty icon) and only the level.
  line.text = name.value_or("") + " " + std::to_string(level);
  // The icon is looked up only when the name was found, so an unknown skill keeps the empty icon.
  if (const DataTDRow* row = name ? summary_rows::skillRow(skillId) : nullptr) {
    try {
      line.skillIcon = SkillRow::icon(*row);
    } catch (const std::exception&) {
    }
  }
  return line;
}

TileLine decorationLine(int slotCode, std::int64_t gem) {
  TileLine line;
  if (slotCode == 0) return line;
  line.kind = TileLine::Kind::decoration;
  line.slotCode = slotCode;
  if (gem < 0) {
    // A template decoration −(skill × 10 + level).
    const std::int64_t skill = -gem / 10;
    line.gemSize = 4;
    line.templateGem = true;
    const std::optional<std::string> name = skillName(skill);
    line.missing = !name;
    // An unknown template skill leaves the text empty and sets missing.
    line.text = name ? *name + " " + std::to_string(-gem % 10) : std::string();
  } else if (gem > 0) {
    if (const DataTDRow* row = summary_rows::decorRow(gem)) {
      // A real decoration takes its size and colour from its row, or 0 when a column is absent.
      line.gemSize = static_cast<int>(intOr(*row, "_SlotLevelAcc", 0));
      line.gemGameColour = intOr(*row, "_IconColor", 0);
      line.text = Local::getDecorName(gem);
    } else {
      line.missing = true;
      cardLog().warning("decoration " + std::to_string(gem) + " is not in the tables");
    }
  } else {
    // Gem 0 in an existing slot is an empty socket and shows the empty-slot text.
    line.text = emptyText();
  }
  return line;
}

GearTile gearTile(const UserBuild& build, std::size_t slot) {
  GearTile tile;
  tile.slot = slot;
  // at() throws std::out_of_range for a slot past the end of gears.
  const UserDataProtocol& gear = *build.gears.at(slot);
  tile.kind = slotKind(gear, slot);
  const bool weapon = slot == UserBuild::kMainWeapon || slot == UserBuild::kSecondWeapon;
  if (tile.kind == SlotKind::empty) {
    tile.name = emptyText();
    tile.icon = {TileIcon::Kind::emptyGear, static_cast<int>(slot), 0};
  } else if (weapon) {
    fillWeapon(tile, build.weapon(slot));
  } else if (slot == UserBuild::kTalisman) {
    fillTalisman(tile, build.talisman());
  } else {
    fillArmour(tile, build.armor(slot));
  }
  // Applied after whichever filler ran, so all three share one reset and one warning.
  // layOutColumns still runs; with the slot codes and skills left unset, it fills the columns with
  // empty lines.
  if (tile.missingRow) {
    tile.name.clear();
    tile.icon = {TileIcon::Kind::missing, 0, 0};
    cardLog().warning("gear " + std::to_string(gear.gearId) + " of slot " + std::to_string(slot) +
                      " is not in the tables");
  }
  layOutColumns(tile, gear);
  return tile;
}

CardStats cardStats(const UserBuildSummary& summary) {
  CardStats stats;
  // curWeaponPart picks the active weapon slot. An index past kSlots, or no build, leaves
  // sharpness off.
  const std::size_t slot = static_cast<std::size_t>(summary.curWeaponPart);
  const UserDataProtocol* weapon =
      summary.build && slot < UserBuild::kSlots ? summary.build->gears[slot].get() : nullptr;
  if (weapon != nullptr && weapon->gearId > 0) {
    const int type = weaponTypeIndexOfId(weapon->gearId);
    // Weapon type indices 11 to 13 get no sharpness; every other type of a table weapon does.
    stats.sharpness = type < 11 || type > 13;
  }
  stats.sharpnessBase = summary.sharpnessBase;
  stats.sharpnessMax = summary.sharpnessSkilled;
  stats.handicraft = summary.handicraftLevel;
  stats.sharpnessAdded = summary.sharpnessAdded;
  // An element shows only when its value is positive. The sub-element follows the main one under
  // the same rule.
  if (summary.elementValue > 0) stats.elements.emplace_back(summary.elementType, summary.elementValue);
  if (summary.subElementValue > 0)
    stats.elements.emplace_back(summary.subElementType, summary.subElementValue);
  stats.health = std::to_string(summary.vitality);
  stats.stamina = std::to_string(summary.stamina);
  // Example: raw 200 with attack 250 gives "200 (250)". An attack of 0 shows just "0", whatever
  // the raw value.
  stats.attack = summary.attack != 0
                     ? std::to_string(summary.rawAttack) + " (" + std::to_string(summary.attack) + ")"
                     : "0";
  // With a template piece the defence is the least the build has.
  stats.defence = std::to_string(summary.defence) + (summary.templateArmour ? "+" : "");
  stats.affinity = std::to_string(summary.affinity) + "%";
  // One string per entry of stats.resists, read from sumResists at the same index.
  for (std::size_t i = 0; i < stats.resists.size(); ++i)
    stats.resists[i] = std::to_string(summary.sumResists[i]);
  return stats;
}

}  // namespace build_card
