// A saved build: the service's bookkeeping members and the eight gear slots. The build record's
// share code and editing operations extend this same class.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/user_armor_data.h"
#include "gamedata/user_talisman_data.h"
#include "gamedata/user_weapon_data.h"

class UserBuild {
 public:
  std::int64_t id = 0;
  nlohmann::ordered_json userID;
  nlohmann::ordered_json createTime;
  nlohmann::ordered_json lastModifiedTime;
  // Orders the saved builds, ascending.
  std::int64_t sortID = 0;
  std::string name;
  std::string detail;
  std::int64_t iconId = 0;
  std::int64_t colorId = 0;

  static constexpr std::size_t kSlots = 8;
  static constexpr std::size_t kMainWeapon = 5;
  static constexpr std::size_t kSecondWeapon = 6;
  static constexpr std::size_t kTalisman = 7;
  // 0-4 armour (UserArmorData, part 0-4), 5 main and 6 second weapon (UserWeaponData), 7 the
  // talisman (UserTalismanData). A position never changes its record class; replace a slot only
  // by a record of the same class.
  std::array<std::unique_ptr<UserDataProtocol>, kSlots> gears;

  // Eight empty slots in their fixed positions.
  UserBuild();
  virtual ~UserBuild() = default;
  // Copies own independent slot records.
  UserBuild(const UserBuild& other);
  UserBuild& operator=(const UserBuild& other);

  // The slot records by class: armour 0-4, weapon 5 or 6.
  UserArmorData& armor(std::size_t slot) const;
  UserWeaponData& weapon(std::size_t slot) const;
  UserTalismanData& talisman() const;

  // Decodes one element of a sync reply's build list. None means the build's share code cannot be
  // decoded (it was written by a newer program); a malformed element throws DecodeError.
  using Decoder = std::function<std::shared_ptr<UserBuild>(const nlohmann::ordered_json&)>;
  static std::shared_ptr<UserBuild> fromJson(const nlohmann::ordered_json& json);
  // Replaces the decoder; an empty one restores readMembers.
  static void setDecoder(Decoder decoder);

  // Reads the bookkeeping members: "id", "sortId" (required integers), "userId", "createTime",
  // "lastModifiedTime" (as they are), "name", "detail" (texts), "iconId", "colorId" (integers,
  // 0 when absent).
  void readMembers(const nlohmann::ordered_json& json);

 private:
  static inline Decoder decoder_;
};
