/*
 * Works on one build: seven gear positions and the placed decoration counts. The slot summaries
 * read each gear record's slot fields and skip empty positions. getGems filters the counts by kind
 * through a lookup the caller passes in. toJson writes id and gears, then writeTail writes the
 * rest, and fromJson reads the same keys back, requiring exactly seven gear entries with null for
 * an empty position.
 */
#include "base/buildsim/records/gear_build.h"

#include "base/sdk/core/json_io.h"

using json_io::Json;

// Only the gear pointers and the gem counts are carried over, so the copy refers to the same gear
// records; logs, combos, weapon set and putInGems start empty.
GearBuild GearBuild::copy() const {
  GearBuild out;
  out.gears = gears;
  out.gems = gems;
  return out;
}

std::array<std::int64_t, 9> GearBuild::getSlotLevelSum() const {
  std::array<std::int64_t, 9> cells{};
  for (const auto& gear : gears) {
    if (!gear) continue;
    for (std::size_t j = 0; j < 3; ++j) {
      std::int64_t s = gear->slotLevel[j];
      // Sizes beyond 4 never occur; a damaged record must not write outside the nine cells.
      if (s < 0 || s > 4) continue;
      // Slots on gear of part 6, and talisman slots of type 1, shift by four into the weapon-type
      // cells. For example, a size-2 slot on a weapon counts in cell 6, while a size-0 slot stays
      // in cell 0.
      if (s != 0 && (gear->part == 6 || (gear->part == 5 && gear->slotType[j] == 1))) s += 4;
      ++cells[static_cast<std::size_t>(s)];
    }
  }
  return cells;
}

std::array<double, 2> GearBuild::getSlotsSV() const {
  double weaponType = 0;
  double armourType = 0;
  // Armour parts count their whole level-1 and level-2 slot sums as armour-type; the talisman adds
  // element 0 of its counts to armour-type and element 1 to weapon-type.
  for (std::size_t p = 0; p < 5; ++p) {
    if (gears[p]) armourType += static_cast<double>(gears[p]->slotNumL1Sum + gears[p]->slotNumL2Sum);
  }
  if (const auto& talisman = gears[5]) {
    armourType += static_cast<double>(talisman->slotNumL1[0] + talisman->slotNumL2[0]);
    weaponType += static_cast<double>(talisman->slotNumL1[1] + talisman->slotNumL2[1]);
  }
  if (const auto& weapon = gears[6])
    weaponType += static_cast<double>(weapon->slotNumL1Sum + weapon->slotNumL2Sum);
  return {weaponType, armourType};
}

bool GearBuild::hasEmptyGear() const {
  for (const auto& gear : gears) {
    if (!gear) return true;
  }
  return false;
}

IdMap<std::int64_t> GearBuild::getGems(bool weapon,
                                       const std::function<std::int64_t(std::int64_t)>& decorTypeOf) const {
  IdMap<std::int64_t> out;
  for (const auto& [gemId, count] : gems) {
    bool pass = false;
    // Template decorations (negative ids) count only for the weapon side and are never passed to
    // decorTypeOf; a kind other than 0 or 1 passes on neither side.
    if (gemId < 0) {
      pass = weapon;
    } else {
      const std::int64_t kind = decorTypeOf(gemId);
      pass = (kind == 0 && weapon) || (kind == 1 && !weapon);
    }
    if (pass) out.insert_or_assign(gemId, count);
  }
  return out;
}

Json GearBuild::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  Json gearList = Json::array();
  // An empty position is written as null, so the array always keeps seven entries, which fromJson
  // checks.
  for (const auto& gear : gears) gearList.push_back(gear ? gear->toJson() : Json(nullptr));
  out["gears"] = std::move(gearList);
  writeTail(out);
  return out;
}

void GearBuild::writeTail(Json& out) const {
  out["gems"] = json_io::fromIntMap(gems);
  out["logs"] = logs;
  Json combos = Json::array();
  for (const auto& list : decorBuilds) {
    combos.push_back(json_io::fromList(list, [](const DecorCombo& c) { return c.toJson(); }));
  }
  out["decorBuilds"] = std::move(combos);
  out["findWeaponSet"] = findWeaponSet;
  out["weaponSet"] = weaponSet;
  out["putInGems"] = json_io::fromList(putInGems, [](const GemPrepareData& g) { return g.toJson(); });
}

GearBuild GearBuild::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "GearBuild");
  GearBuild out;
  out.id = readInt(json, "id");
  const Json& gearList = requireArray(required(json, "gears"), "gears");
  if (gearList.size() != kPositions) fail("gears", "not seven positions");
  for (std::size_t i = 0; i < kPositions; ++i) {
    if (!gearList[i].is_null()) out.gears[i] = GearData::fromJson(gearList[i]);
  }
  out.gems = toIntMap<IdMap<std::int64_t>>(required(json, "gems"), "gems");
  out.logs =
      toList<std::string>(required(json, "logs"), "logs", [](const Json& v) { return toText(v, "logs"); });
  // A list of lists: each inner list has its elements read by DecorCombo::fromJson.
  out.decorBuilds = toList<std::vector<DecorCombo>>(
      required(json, "decorBuilds"), "decorBuilds",
      [](const Json& list) { return toList<DecorCombo>(list, "decorBuilds", DecorCombo::fromJson); });
  out.findWeaponSet = readBool(json, "findWeaponSet");
  out.weaponSet = readIntArray<kPositions>(json, "weaponSet");
  out.putInGems = toList<GemPrepareData>(required(json, "putInGems"), "putInGems", GemPrepareData::fromJson);
  return out;
}

std::string GearBuild::toString() const {
  std::string out = "Build: \n";
  for (std::size_t i = 0; i < kPositions; ++i) {
    std::string position = "[";
    position += std::to_string(i + 1);
    position += ']';
    if (!gears[i]) {
      // An empty position prints a fixed marker in place of the gear text.
      out += position + "<空>\n";
      continue;
    }
    out += position + gears[i]->toString() + " ";
    for (const auto& [skillId, level] : gears[i]->skills) {
      out += "Skill:";
      out += std::to_string(skillId);
      out += " Lv.";
      out += std::to_string(level);
      out += ' ';
    }
    out += "\n";
  }
  for (const auto& [gemId, count] : gems) {
    out += "GemId: ";
    out += std::to_string(gemId);
    out += " x";
    out += std::to_string(count);
    out += '\n';
  }
  out += "======\n";
  return out;
}
