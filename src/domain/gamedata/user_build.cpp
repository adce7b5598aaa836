/*
 * Builds, copies and converts a saved build. The constructor fills the eight slots with their
 * fixed record classes, and the copy constructor and assignment duplicate every slot record so
 * that two builds never share one. In the service JSON the slots travel only inside the share
 * code: toJson writes the code, and fromJson decodes it and then reads the bookkeeping members
 * over the result. copy also goes through encode and decode, and afterwards restores the members
 * the code does not hold. The slot accessors check the index and downcast, relying on each
 * position keeping its record class.
 */
#include "domain/gamedata/user_build.h"

#include <stdexcept>
#include <string>

#include "base/sdk/core/json_io.h"
#include "base/sdk/core/logger.h"
#include "domain/gamedata/local.h"

namespace {

using Json = nlohmann::ordered_json;

// The name a new build gets: the game's title and "build card".
constexpr std::string_view kDefaultCardName = "荒原狩纪 配装卡片";

}  // namespace

// Armour slots 0-4 get parts 0-4, the weapons get their slot indexes 5 and 6, and the talisman
// uses its default constructor.
UserBuild::UserBuild() : name(Local::tr("loc_qyrn_default_card_name", {.def = kDefaultCardName})) {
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
      colorId(other.colorId),
      authorId(other.authorId),
      modified(other.modified) {
  // The accessors downcast each of other's slots, so every copy keeps the class of its position.
  for (std::size_t i = 0; i < 5; ++i) gears[i] = std::make_unique<UserArmorData>(other.armor(i));
  gears[kMainWeapon] = std::make_unique<UserWeaponData>(other.weapon(kMainWeapon));
  gears[kSecondWeapon] = std::make_unique<UserWeaponData>(other.weapon(kSecondWeapon));
  gears[kTalisman] = std::make_unique<UserTalismanData>(other.talisman());
}

UserBuild& UserBuild::operator=(const UserBuild& other) {
  if (this != &other) {
    // The whole copy is made into a temporary first, so a slot copy that throws leaves this build
    // untouched; only then are the members moved in.
    UserBuild copy(other);
    id = copy.id;
    userID = copy.userID;
    createTime = std::move(copy.createTime);
    lastModifiedTime = std::move(copy.lastModifiedTime);
    sortID = copy.sortID;
    name = std::move(copy.name);
    detail = std::move(copy.detail);
    iconId = copy.iconId;
    colorId = copy.colorId;
    authorId = copy.authorId;
    modified = copy.modified;
    // Moving the array of unique_ptrs in releases this build's old slot records.
    gears = std::move(copy.gears);
  }
  return *this;
}

UserArmorData& UserBuild::armor(std::size_t slot) const {
  if (slot >= 5) throw std::out_of_range("armour slot " + std::to_string(slot));
  // A dynamic_cast to a reference throws std::bad_cast rather than giving null when the slot holds
  // another class.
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

Json UserBuild::toJson() const {
  Json out = Json::object();
  out["id"] = id;
  out["userId"] = userID;
  out["createTime"] = createTime;
  out["uniqueKey"] = getUniqueKey();
  out["lastModifiedTime"] = lastModifiedTime;
  out["sortId"] = sortID;
  out["name"] = name;
  out["detail"] = detail;
  out["iconId"] = iconId;
  out["colorId"] = colorId;
  out["code"] = encode(userID);
  // Only a custom talisman's collection id is sent, because the code holds its skills and slots
  // but not this id.
  out["talismanId"] = talisman().custom ? talisman().gearId : 0;
  return out;
}

std::shared_ptr<UserBuild> UserBuild::fromJson(const Json& json, int* status) {
  int ignored = 0;
  // `why` refers either to the caller's status or to a local sink, so the rest of the method can
  // write it unconditionally.
  int& why = status ? *status : ignored;
  if (decoder_) {
    auto build = decoder_(json);
    // A null result from the test decoder is reported as kNewerVersion.
    why = build ? ShareCodeResult::kOk : ShareCodeResult::kNewerVersion;
    return build;
  }
  using namespace json_io;
  requireObject(json, "build");
  // Set before the lookup so that a missing "code" returns kUnknownFormat.
  why = ShareCodeResult::kUnknownFormat;
  const Json* code = optional(json, "code");
  if (code == nullptr) return nullptr;
  ShareCodeResult decoded = decode(toText(*code, "code"));
  why = decoded.build ? ShareCodeResult::kOk : decoded.status;
  if (!decoded.build) return nullptr;
  UserBuild& build = *decoded.build;
  // The members are read after decoding, so the JSON's id, name and other fields override the
  // decoded build's values.
  build.readMembers(json);
  // The code holds a custom talisman's skills and slots but not its id in the collection.
  const std::int64_t talismanId = readIntOr(json, "talismanId", 0);
  // The JSON's id is taken only when the decoded talisman has no id and the JSON value is
  // positive.
  if (build.talisman().gearId == 0 && talismanId > 0) build.talisman().gearId = talismanId;
  return decoded.build;
}

void UserBuild::setDecoder(Decoder decoder) {
  decoder_ = std::move(decoder);
}

void UserBuild::readMembers(const Json& json) {
  using namespace json_io;
  requireObject(json, "build");
  id = readInt(json, "id");
  userID = readIntOr(json, "userId", -1);
  createTime = json.value("createTime", Json());
  lastModifiedTime = json.value("lastModifiedTime", Json());
  sortID = readInt(json, "sortId");
  name = readOptionalText(json, "name").value_or("");
  detail = readOptionalText(json, "detail").value_or("");
  iconId = readIntOr(json, "iconId", 1);
  colorId = readIntOr(json, "colorId", 1);
}

std::shared_ptr<UserBuild> UserBuild::copy() const {
  // A round trip through the build's own share code, encoded with userID as author, which yields
  // independent slot records.
  std::shared_ptr<UserBuild> out = decode(encode(userID)).build;
  if (!out) {
    // Cannot happen for a code this program wrote; keep the build rather than lose it.
    Logger::get("UserBuild").severe("copy: the build's own share code did not decode; copied as it is");
    // The fallback keeps every member and slot through the copy constructor, but clears `modified`
    // the way a decoded build has it.
    out = std::make_shared<UserBuild>(*this);
    out->modified = false;
  }
  // The bookkeeping members are set on either path; createKey stays at the new build's default.
  out->id = id;
  out->userID = userID;
  out->createTime = createTime;
  out->lastModifiedTime = lastModifiedTime;
  out->sortID = sortID;
  out->name = name;
  out->detail = detail;
  out->iconId = iconId;
  out->colorId = colorId;
  out->authorId = authorId;
  // The talisman's collection id is not in the code, so it is copied by hand.
  out->talisman().gearId = talisman().gearId;
  return out;
}
