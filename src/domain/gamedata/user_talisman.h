// One talisman of the user's collection: its service JSON, the ten-integer text that carries it
// inside an app:// address, and the search's reduced record.
//
// Slot values: 0 no slot, 1 to 4 an ordinary slot of that size, 5 to 8 a weapon-type slot of
// size value − 4.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/skill_condition.h"
#include "base/buildsim/records/talisman_data.h"
#include "domain/gamedata/create_key.h"
#include "domain/gamedata/user_talisman_data.h"

class UserTalisman {
 public:
  // The service's id; 0 while the talisman has never been saved.
  std::int64_t id = 0;
  // As received from the service; null when none.
  nlohmann::ordered_json userID;
  nlohmann::ordered_json createTime;
  nlohmann::ordered_json lastModifiedTime;
  // An entry with skill id 0 is empty.
  std::vector<SkillCondition> skills{{0, 0}, {0, 0}, {0, 0}};
  std::vector<std::int64_t> slots{0, 0, 0};
  std::int64_t sortID = 0;
  std::int64_t rarity = 6;
  // Set by the editor on a change, cleared on save; in no external form.
  bool modified = false;
  // The key of this talisman's saves while it has no id ("clientKey"); not copied, never stored.
  CreateKey createKey;

  // The service form: "id", "userId", "skills", "slots", "sortId", "rarity", "lastModifiedTime"
  // in this order.
  nlohmann::ordered_json toJson() const;
  // Reads the service form; an older form's "slotType" flags turn sizes into weapon-type slots.
  // Throws DecodeError when "id", "skills", "slots", "sortId" or "rarity" is missing or of the
  // wrong type.
  static UserTalisman fromJson(const nlohmann::ordered_json& json);
  // Fills this talisman from a build's talisman slot (id and sort id back to 0).
  void fromGear(const UserTalismanData& gear);
  // A deep copy, never marked modified.
  UserTalisman copy() const;

  // Ten comma-separated integers: three [skill id, level] pairs, three slots, rarity.
  std::string exportData() const;
  // Fills this talisman from the ten-integer text. A field that is not an integer, and a field
  // missing from a shorter text, reads 0; fields after the tenth are ignored. Slots are taken only
  // when they form a valid layout (a first slot, sizes not rising, each 0 to 8), else no slots.
  // The rarity is kept within 0 to 14, the range the name and colour tables cover.
  void importData(std::string_view text);

  // The search's record: slot sizes with 1 as the type of a weapon-type slot.
  TalismanData exportBuildTalisman() const;
  // True when the first skill is empty and the first slot is 0; the others are not looked at.
  bool isEmpty() const;

  friend bool operator==(const UserTalisman&, const UserTalisman&) = default;
};
