/*
 * Converts one collection talisman between its service JSON, a build's talisman slot, the
 * ten-integer text and the search record. Each form keeps slot values in 0 to 8, with 5 to 8
 * marking weapon-type slots. fromJson and fromGear turn a size plus a type flag into that single
 * value, and exportBuildTalisman splits it again.
 */
#include "domain/gamedata/user_talisman.h"

#include <algorithm>
#include <charconv>

#include "base/sdk/core/json_io.h"
#include "domain/gamedata/list_entry.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kMaxRarity = 14;

// A whole decimal integer with an optional sign; anything else (empty, other characters, out of
// range) reads 0.
std::int64_t parseIntOrZero(std::string_view text) {
  // from_chars rejects a leading '+', so it is dropped first: "+5" reads 5, while "++5" and a lone
  // "+" read 0.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed, so "12a" reads 0 even though from_chars stops after 12.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

// The size part of a slot value: weapon-type slots (5 to 8) count as sizes 1 to 4.
std::int64_t slotSize(std::int64_t v) {
  // For example, 7 and 3 both give size 3, so the order check in importData compares sizes
  // whatever the slot type.
  return v > 4 ? v - 4 : v;
}

}  // namespace

Json UserTalisman::toJson() const {
  Json skillList = Json::array();
  for (const auto& s : skills) skillList.push_back(Json{{"skillId", s.skillId}, {"level", s.level}});
  Json json = Json::object();
  json["id"] = id;
  json["userId"] = userID;
  json["skills"] = std::move(skillList);
  json["slots"] = slots;
  json["sortId"] = sortID;
  json["rarity"] = rarity;
  json["lastModifiedTime"] = lastModifiedTime;
  return json;
}

UserTalisman UserTalisman::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "talisman");
  UserTalisman t;
  t.id = readInt(json, "id");
  if (const Json* v = json_io::optional(json, "userId")) t.userID = *v;
  if (const Json* v = json_io::optional(json, "createTime")) t.createTime = *v;
  t.skills = toList<SkillCondition>(required(json, "skills"), "skills", [](const Json& e) {
    requireObject(e, "skills");
    return SkillCondition(readInt(e, "skillId"), readInt(e, "level"));
  });
  t.slots = readIntList(json, "slots");
  // The older form kept the weapon-type flag beside the size.
  if (const Json* types = json_io::optional(json, "slotType"); types && types->is_array()) {
    // Only the first three positions that both lists reach are changed, and a 0 slot stays 0 even
    // when flagged. For example, slots [2,0,1] with slotType [1,1,0] become [6,0,1].
    for (std::size_t i = 0; i < 3 && i < types->size() && i < t.slots.size(); ++i) {
      if ((*types)[i] == 1 && t.slots[i] > 0) t.slots[i] += 4;
    }
  }
  t.sortID = readInt(json, "sortId");
  t.rarity = readInt(json, "rarity");
  if (const Json* v = json_io::optional(json, "lastModifiedTime")) t.lastModifiedTime = *v;
  return t;
}

void UserTalisman::fromGear(const UserTalismanData& gear) {
  id = 0;
  sortID = 0;
  rarity = 6;
  modified = false;
  slots = gear.slots;
  for (std::size_t i = 0; i < 3 && i < slots.size(); ++i) {
    if (entryOr0(gear.slotType, i) == 1 && slots[i] > 0) slots[i] += 4;
  }
  skills.clear();
  // The result always has three entries: missing skills are padded with (0,0), and any skills past
  // the third are dropped.
  for (std::size_t i = 0; i < 3; ++i) {
    if (i < gear.skills.size()) {
      skills.emplace_back(gear.skills[i].first, gear.skills[i].second);
    } else {
      skills.emplace_back(0, 0);
    }
  }
  rarity = gear.rarity;
}

UserTalisman UserTalisman::copy() const {
  UserTalisman t = *this;
  t.modified = false;
  return t;
}

std::string UserTalisman::exportData() const {
  std::string out;
  // A comma goes only between values, so the text always has exactly ten fields. A default
  // talisman gives "0,0,0,0,0,0,0,0,0,6".
  auto add = [&](std::int64_t v) {
    if (!out.empty()) out += ',';
    out += std::to_string(v);
  };
  for (std::size_t i = 0; i < 3; ++i) {
    add(i < skills.size() ? skills[i].skillId : 0);
    add(i < skills.size() ? skills[i].level : 0);
  }
  for (std::size_t i = 0; i < 3; ++i) add(entryOr0(slots, i));
  add(rarity);
  return out;
}

void UserTalisman::importData(std::string_view text) {
  id = 0;
  sortID = 0;
  rarity = 6;
  modified = false;
  skills.clear();
  slots = {0, 0, 0};

  std::int64_t f[10] = {};
  std::size_t field = 0;
  // A short text leaves the remaining fields 0, rarity included. For example, "5,2" gives skill 5
  // at level 2, no slots and rarity 0, not 6.
  while (field < 10) {
    const auto comma = text.find(',');
    f[field++] = parseIntOrZero(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }

  for (int i = 0; i < 3; ++i) skills.emplace_back(f[2 * i], f[2 * i + 1]);
  // Each slot must be a slot value (0 to 8): the text comes from an address anyone can edit, and
  // the search indexes its slot tables by these values.
  const bool inRange = std::all_of(f + 6, f + 9, [](std::int64_t v) { return v >= 0 && v <= 8; });
  // For example, 6,2,1 (sizes 2,2,1) is taken, while 1,2,0 or 0,1,0 leaves all three slots 0.
  if (inRange && f[6] != 0 && slotSize(f[6]) >= slotSize(f[7]) && slotSize(f[7]) >= slotSize(f[8])) {
    slots = {f[6], f[7], f[8]};
  }
  // For example, 20 becomes 14 and -1 becomes 0.
  rarity = std::clamp<std::int64_t>(f[9], 0, kMaxRarity);
}

TalismanData UserTalisman::exportBuildTalisman() const {
  TalismanData t;
  t.id = id;
  t.skills = skills;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::int64_t s = entryOr0(slots, i);
    // For example, a stored 6 becomes size 2 with type 1, while a stored 3 stays size 3 with type
    // 0.
    t.slots[i] = s >= 5 ? s - 4 : s;
    t.slotType[i] = s >= 5 ? 1 : 0;
  }
  t.rarity = rarity;
  return t;
}

bool UserTalisman::isEmpty() const {
  const std::int64_t firstSkill = skills.empty() ? 0 : skills.front().skillId;
  return firstSkill == 0 && entryOr0(slots, 0) == 0;
}
