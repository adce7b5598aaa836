// JSON and text forms of the small decoration and slot records.
#include "base/buildsim/records/decor_combo.h"
#include "base/buildsim/records/gear_slot_info.h"
#include "base/buildsim/records/gem_info.h"
#include "base/buildsim/records/gem_number_selection.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

Json GemNumberSelection::toJson() const {
  Json out = Json::object();
  out["defineId"] = defineId;
  out["number"] = number;
  return out;
}

Json GearSlotInfo::toJson() const {
  Json out = Json::object();
  out["part"] = part;
  out["slotIndex"] = slotIndex;
  out["slotSize"] = slotSize;
  return out;
}

std::string GemInfo::toString(const std::function<std::string(std::int64_t)>& decorName) const {
  const std::string tail = " x" + std::to_string(count) + " " + std::to_string(decorType);
  // Ids below 1 are template entries; the printed number is the negated id, so -1232 prints 1232,
  // followed by the fixed template label. A null decorName leaves the name empty.
  if (gemId < 1) return "GemInfo SkillId: " + std::to_string(-gemId) + "技能装饰品模板" + tail;
  return "GemInfo GemId: " + (decorName ? decorName(gemId) : std::string()) + tail;
}

Json DecorCombo::toJson() const {
  Json out = Json::object();
  // Each decoration is written by its own toJson, which is the form GemPrepareData::fromJson reads
  // back in DecorCombo::fromJson.
  out["decors"] = json_io::fromList(decors, [](const GemPrepareData& g) { return g.toJson(); });
  out["slotUsed"] = slotUsed;
  out["decorIdUsed"] = json_io::fromIntMap(decorIdUsed);
  out["skillId"] = skillId;
  return out;
}

DecorCombo DecorCombo::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "DecorCombo");
  DecorCombo out;
  // The keys decors, decorIdUsed and skillId are read as required. decorIdUsed is rebuilt into an
  // IdMap, so it keeps the order it was read in.
  out.decors = toList<GemPrepareData>(required(json, "decors"), "decors", GemPrepareData::fromJson);
  out.slotUsed = readIntList(json, "slotUsed");
  out.decorIdUsed = toIntMap<IdMap<std::int64_t>>(required(json, "decorIdUsed"), "decorIdUsed");
  out.skillId = readInt(json, "skillId");
  return out;
}

// Only decorIdUsed is printed, as {id: count, ...} in map order, for example {101: 2, 205: 1}.
// decors, slotUsed and skillId are left out, and an empty map prints "{}".
std::string DecorCombo::toString() const {
  std::string out = "{";
  // The flag puts a separator only between entries, never before the first.
  bool first = true;
  for (const auto& [id, count] : decorIdUsed) {
    if (!first) out += ", ";
    first = false;
    out += std::to_string(id) + ": " + std::to_string(count);
  }
  return out + "}";
}
