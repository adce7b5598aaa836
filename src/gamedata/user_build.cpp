/*
 * Builds, copies and decodes saved builds. Each build owns its eight slot records: both
 * constructors put armour records in 0-4, weapon records in 5 and 6 and the talisman in 7, and the
 * typed accessors rely on that layout through dynamic_cast. fromJson uses the process-wide decoder
 * when one is set; otherwise it reads only the bookkeeping members into a fresh build whose slots
 * stay empty.
 */
#include "gamedata/user_build.h"

#include <stdexcept>
#include <string>

#include "buildsim/records/json_io.h"

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

UserBuild::UserBuild() {
  for (std::size_t i = 0; i < 5; ++i)
    gears[i] = std::make_unique<UserArmorData>(static_cast<std::int64_t>(i));
  gears[kMainWeapon] = std::make_unique<UserWeaponData>(static_cast<std::int64_t>(kMainWeapon));
  gears[kSecondWeapon] = std::make_unique<UserWeaponData>(static_cast<std::int64_t>(kSecondWeapon));
  gears[kTalisman] = std::make_unique<UserTalismanData>();
}

UserBuild::UserBuild(const UserBuild& other)
    : id(other.id),
      userID(other.userID),
      createTime(other.createTime),
      lastModifiedTime(other.lastModifiedTime),
      sortID(other.sortID),
      name(other.name),
      detail(other.detail),
      iconId(other.iconId),
      colorId(other.colorId) {
  // Each slot is copied through its typed accessor, so the new record has its slot's class; a slot
  // of another class in `other` makes the reference dynamic_cast throw std::bad_cast.
  for (std::size_t i = 0; i < 5; ++i) gears[i] = std::make_unique<UserArmorData>(other.armor(i));
  gears[kMainWeapon] = std::make_unique<UserWeaponData>(other.weapon(kMainWeapon));
  gears[kSecondWeapon] = std::make_unique<UserWeaponData>(other.weapon(kSecondWeapon));
  gears[kTalisman] = std::make_unique<UserTalismanData>(other.talisman());
}

UserBuild& UserBuild::operator=(const UserBuild& other) {
  if (this != &other) {
    // Builds the full copy first and only then moves its parts in, so a copy that throws leaves
    // this build unchanged.
    UserBuild copy(other);
    id = copy.id;
    userID = std::move(copy.userID);
    createTime = std::move(copy.createTime);
    lastModifiedTime = std::move(copy.lastModifiedTime);
    sortID = copy.sortID;
    name = std::move(copy.name);
    detail = std::move(copy.detail);
    iconId = copy.iconId;
    colorId = copy.colorId;
    gears = std::move(copy.gears);
  }
  return *this;
}

UserArmorData& UserBuild::armor(std::size_t slot) const {
  // Slot 5 or above throws out_of_range; a slot that holds another record class makes the
  // reference cast throw std::bad_cast.
  if (slot >= 5) throw std::out_of_range("armour slot " + std::to_string(slot));
  return dynamic_cast<UserArmorData&>(*gears[slot]);
}

UserWeaponData& UserBuild::weapon(std::size_t slot) const {
  if (slot != kMainWeapon && slot != kSecondWeapon)
    throw std::out_of_range("weapon slot " + std::to_string(slot));
  return dynamic_cast<UserWeaponData&>(*gears[slot]);
}

UserTalismanData& UserBuild::talisman() const {
  return dynamic_cast<UserTalismanData&>(*gears[kTalisman]);
}

std::shared_ptr<UserBuild> UserBuild::fromJson(const Json& json) {
  // An installed decoder replaces readMembers entirely for every element.
  if (decoder_) return decoder_(json);
  auto build = std::make_shared<UserBuild>();
  build->readMembers(json);
  return build;
}

void UserBuild::setDecoder(Decoder decoder) {
  decoder_ = std::move(decoder);
}

void UserBuild::readMembers(const Json& json) {
  using namespace json_io;
  requireObject(json, "build");
  id = readInt(json, "id");
  // userId and the two times are kept as raw JSON values, null when the key is absent.
  userID = json.value("userId", Json());
  createTime = json.value("createTime", Json());
  lastModifiedTime = json.value("lastModifiedTime", Json());
  sortID = readInt(json, "sortId");
  // A missing name or detail becomes an empty string.
  name = readOptionalText(json, "name").value_or("");
  detail = readOptionalText(json, "detail").value_or("");
  iconId = readIntOr(json, "iconId", 0);
  colorId = readIntOr(json, "colorId", 0);
}
