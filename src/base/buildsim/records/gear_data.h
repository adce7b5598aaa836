// One candidate for one gear position of a build: an armour piece or a talisman (GearData), a
// weapon (WeaponData), or a slot-only stand-in (GearTemplateData). Once built, records are shared
// by the candidate list, the working build and every found build, never copied.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/gear_slot_rating.h"
#include "base/buildsim/records/id_map.h"

class GearData {
 public:
  enum Type : std::int64_t { kPlain = 0, kTemplate = 1, kWeapon = 2 };

  std::int64_t gearDataType = kPlain;
  std::optional<std::string> name;
  // Table id; an owned talisman's id; -1 for a template.
  std::int64_t gearId = 0;
  std::int64_t userId = 0;
  bool custom = false;
  // 0-4 armour parts, 5 talisman, 6 weapon.
  std::int64_t part = -1;
  std::int64_t slotNumL1Sum = 0;
  std::int64_t slotNumL2Sum = 0;
  // Slots of size 1-3 and of size 4 or more: [armour-type, weapon-type].
  std::array<std::int64_t, 2> slotNumL1{};
  std::array<std::int64_t, 2> slotNumL2{};
  std::array<std::int64_t, 3> slotLevel{};
  // 1 where the slot position is weapon-type.
  std::array<std::int64_t, 3> slotType{};
  IdMap<std::int64_t> skills;
  std::vector<std::int64_t> setSkillLimit{0, 0};
  std::array<std::int64_t, 5> resists{};
  std::int64_t def = 0;
  // Values by slot size; candidates of the preparation have six cells (5: wanted skills without
  // a level-1 decoration), the empty record five.
  std::vector<double> skillSlotSV = std::vector<double>(5, 0.0);
  double weaponComboBestSVSum = 0.0;
  double amSkillSV = 0.0;
  double wpSkillSV = 0.0;
  GearSlotRating slotRating;

  GearData() = default;
  virtual ~GearData() = default;
  GearData(const GearData&) = default;
  GearData& operator=(const GearData&) = default;

  // The placeholder record: every number 0, part -1, no name.
  static std::shared_ptr<GearData> empty() { return std::make_shared<GearData>(); }

  // slotNumL1Sum and slotNumL2Sum from the two count lists.
  void updateSlotSums() {
    slotNumL1Sum = slotNumL1[0] + slotNumL1[1];
    slotNumL2Sum = slotNumL2[0] + slotNumL2[1];
  }

  // The JSON form of the record's own kind.
  virtual nlohmann::ordered_json toJson() const;
  // Decodes by "gearDataType": 1 a template, 2 a weapon, anything else a plain record.
  static std::shared_ptr<GearData> fromJson(const nlohmann::ordered_json& json);
  // For logs.
  virtual std::string toString() const;

 protected:
  // The twenty keys every form shares, "gearDataType" left out.
  void writeCommon(nlohmann::ordered_json& out) const;
  std::string ratingText() const;
};

class WeaponData : public GearData {
 public:
  // Custom slots; the search always makes 0.
  std::int64_t customTimes = 0;

  WeaponData() {
    gearDataType = kWeapon;
    part = 6;
    setSkillLimit.clear();
  }

  nlohmann::ordered_json toJson() const override;
  std::string toString() const override;
};

class GearTemplateData : public GearData {
 public:
  // Weapon type index of a template weapon; -1 for other templates.
  std::int64_t weaponType = -1;
  // The highest defence among the gear the template stands for.
  std::int64_t maxDef = 0;
  bool awakenWeapon = false;
  std::optional<std::int64_t> weaponSkillId;

  GearTemplateData(std::int64_t part, std::int64_t maxDef, std::int64_t weaponType)
      : weaponType(weaponType), maxDef(maxDef) {
    gearDataType = kTemplate;
    gearId = -1;
    this->part = part;
    setSkillLimit.clear();
  }

  nlohmann::ordered_json toJson() const override;
  std::string toString() const override;
};

// The search's shared, read-only handle on a gear record.
using GearPtr = std::shared_ptr<const GearData>;
