/*
 * Serialises gear records of three forms (plain gear, weapons and templates), which share one body
 * of fields and are told apart by gearDataType. writeCommon and readCommon handle the shared
 * fields, and each form adds its own keys. fromJson returns the matching subclass behind a
 * GearData pointer. Plain gear is read leniently, so custom, userId and resists may be absent.
 */
#include "base/buildsim/records/gear_data.h"

#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

namespace {

// What the three forms make optional, and the defaults they take.
struct FormOptions {
  // Set only for plain gear: custom, userId and resists may then be missing, and they default to
  // false, 0 and five zeros.
  bool customUserIdResistsOptional = false;
};

void readCommon(const Json& json, GearData& gear, FormOptions options) {
  using namespace json_io;
  gear.gearDataType = readInt(json, "gearDataType");
  gear.name = readOptionalText(json, "name");
  gear.gearId = readInt(json, "gearId");
  gear.part = readInt(json, "part");
  gear.slotNumL1Sum = readInt(json, "slotNumL1Sum");
  gear.slotNumL2Sum = readInt(json, "slotNumL2Sum");
  gear.slotNumL1 = readIntArray<2>(json, "slotNumL1");
  gear.slotNumL2 = readIntArray<2>(json, "slotNumL2");
  gear.slotLevel = readIntArray<3>(json, "slotLevel");
  gear.slotType = readIntArray<3>(json, "slotType");
  gear.skills = toIntMap<IdMap<std::int64_t>>(required(json, "skills"), "skills");
  gear.setSkillLimit = readIntList(json, "setSkillLimit");
  // def defaults to 0 here; the template form reads it again below as a required key.
  gear.def = readIntOr(json, "def", 0);
  gear.skillSlotSV = readRealList(json, "skillSlotSV");
  gear.weaponComboBestSVSum = readReal(json, "weaponComboBestSVSum");
  gear.amSkillSV = readReal(json, "amSkillSV");
  gear.wpSkillSV = readReal(json, "wpSkillSV");
  gear.slotRating = GearSlotRating::fromJson(required(json, "slotRating"));
  if (options.customUserIdResistsOptional) {
    gear.custom = readBoolOr(json, "custom", false);
    gear.userId = readIntOr(json, "userId", 0);
    const Json* resists = optional(json, "resists");
    // A resists value that is present still has to convert through toIntArray as five integers.
    gear.resists = resists ? toIntArray<5>(*resists, "resists") : std::array<std::int64_t, 5>{};
  } else {
    gear.custom = readBool(json, "custom");
    gear.userId = readInt(json, "userId");
    gear.resists = readIntArray<5>(json, "resists");
  }
}

Json nameJson(const std::optional<std::string>& name) {
  return name ? Json(*name) : Json(nullptr);
}

}  // namespace

void GearData::writeCommon(Json& out) const {
  out["name"] = nameJson(name);
  out["gearId"] = gearId;
  out["userId"] = userId;
  out["custom"] = custom;
  out["part"] = part;
  out["slotNumL1Sum"] = slotNumL1Sum;
  out["slotNumL2Sum"] = slotNumL2Sum;
  out["slotNumL1"] = slotNumL1;
  out["slotNumL2"] = slotNumL2;
  out["slotLevel"] = slotLevel;
  out["slotType"] = slotType;
  out["skills"] = json_io::fromIntMap(skills);
  out["setSkillLimit"] = setSkillLimit;
  out["resists"] = resists;
  out["def"] = def;
  out["skillSlotSV"] = skillSlotSV;
  out["weaponComboBestSVSum"] = weaponComboBestSVSum;
  out["amSkillSV"] = amSkillSV;
  out["wpSkillSV"] = wpSkillSV;
  out["slotRating"] = slotRating.toJson();
}

Json GearData::toJson() const {
  Json out = Json::object();
  // gearDataType comes first here, while the weapon and template forms write it after the shared
  // fields, so key order differs between forms in the ordered JSON.
  out["gearDataType"] = gearDataType;
  writeCommon(out);
  return out;
}

Json WeaponData::toJson() const {
  Json out = Json::object();
  writeCommon(out);
  out["gearDataType"] = gearDataType;
  out["customTimes"] = customTimes;
  return out;
}

Json GearTemplateData::toJson() const {
  Json out = Json::object();
  writeCommon(out);
  out["gearDataType"] = gearDataType;
  out["weaponType"] = weaponType;
  out["maxDef"] = maxDef;
  out["awakenWeapon"] = awakenWeapon;
  out["weaponSkillId"] = weaponSkillId ? Json(*weaponSkillId) : Json(nullptr);
  return out;
}

std::shared_ptr<GearData> GearData::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "GearData");
  const std::int64_t type = readInt(json, "gearDataType");
  if (type == kTemplate) {
    auto out = std::make_shared<GearTemplateData>(-1, 0, -1);
    readCommon(json, *out, {});
    // Templates need def to be present; weaponType falls back to -1 and awakenWeapon to false when
    // absent.
    out->def = readInt(json, "def");
    out->weaponType = readIntOr(json, "weaponType", -1);
    out->maxDef = readInt(json, "maxDef");
    out->awakenWeapon = readBoolOr(json, "awakenWeapon", false);
    out->weaponSkillId = readOptionalInt(json, "weaponSkillId");
    return out;
  }
  if (type == kWeapon) {
    auto out = std::make_shared<WeaponData>();
    readCommon(json, *out, {});
    out->customTimes = readInt(json, "customTimes");
    return out;
  }
  // Any other type value, unknown ones included, is read as plain gear.
  auto out = std::make_shared<GearData>();
  readCommon(json, *out, {.customUserIdResistsOptional = true});
  return out;
}

std::string GearData::ratingText() const {
  // The rating suffix that every form's text ends with: amSkillSV, skillSlotSV and the slot
  // rating's own text.
  return " 技能折算SV总和 [" + text_form::real(amSkillSV) + "] 技能插槽分类SV [" +
         text_form::list(skillSlotSV) + "] 插槽评分 [" + slotRating.toString() + "]";
}

std::string GearData::toString() const {
  return "GearData:[" + text_form::text(name) + "] Id" + std::to_string(gearId) + " 插槽[" +
         text_form::list(slotLevel) + "]" + ratingText();
}

std::string GearTemplateData::toString() const {
  // The template text carries no id; its slot levels appear joined with "-" before the part number
  // and again as a list.
  return "GearData:[" + text_form::text(name) + " " + text_form::joined(slotLevel, "-") +
         std::to_string(part) + " 插槽[" + text_form::list(slotLevel) + "]" + ratingText();
}

std::string WeaponData::toString() const {
  // Weapons add customTimes after their slot levels joined with "|".
  return "WeaponData:" + text_form::text(name) + ":[" + std::to_string(gearId) + " " +
         std::to_string(gearId) + " 插槽" + text_form::joined(slotLevel, "|") + " 客制插槽 " +
         std::to_string(customTimes) + "]" + ratingText();
}
