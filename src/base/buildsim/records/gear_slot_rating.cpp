/*
 * Converts a GearSlotRating to JSON, back from JSON, and to a log line. Each table is a list of
 * five-number rows. fromJson rebuilds as many rows as the JSON holds, so a rating written with
 * seven rows reads back with seven rather than the default six.
 */
#include "base/buildsim/records/gear_slot_rating.h"

#include "base/buildsim/records/text_form.h"
#include "base/sdk/core/json_io.h"

using json_io::Json;

Json GearSlotRating::toJson() const {
  Json out = Json::object();
  out["bestSlots"] = bestSlots;
  out["bestSkillSV"] = bestSkillSV;
  return out;
}

GearSlotRating GearSlotRating::fromJson(const Json& json) {
  using namespace json_io;
  requireObject(json, "GearSlotRating");
  GearSlotRating out;
  out.bestSlots =
      toList<std::array<std::int64_t, 5>>(required(json, "bestSlots"), "bestSlots",
                                          [](const Json& row) { return toIntArray<5>(row, "bestSlots"); });
  // The real-valued rows are checked by hand. A row of four or six values fails with "wrong number
  // of entries", and each value must read as a real.
  out.bestSkillSV =
      toList<std::array<double, 5>>(required(json, "bestSkillSV"), "bestSkillSV", [](const Json& row) {
        requireArray(row, "bestSkillSV");
        if (row.size() != 5) fail("bestSkillSV", "wrong number of entries");
        std::array<double, 5> values{};
        for (std::size_t i = 0; i < 5; ++i) values[i] = toReal(row[i], "bestSkillSV");
        return values;
      });
  return out;
}

std::string GearSlotRating::toString() const {
  std::vector<std::string> slots;
  for (const auto& row : bestSlots) slots.push_back(text_form::list(row));
  std::vector<std::string> values;
  for (const auto& row : bestSkillSV) values.push_back(text_form::list(row));
  return text_form::list(slots) + " | " + text_form::list(values);
}
