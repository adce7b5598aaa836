/*
 * Builds the report as one ordered JSON object and dumps it without indentation, so the order in
 * which members are set here is the order the text shows.
 */
#include "base/buildsim/records/search_issue_report.h"

#include <nlohmann/json.hpp>

std::string searchIssueReport(const SimulatorPreset& preset,
                              const std::vector<nlohmann::ordered_json>& talismans,
                              const std::vector<std::pair<std::int64_t, std::int64_t>>& decors) {
  using Json = nlohmann::ordered_json;
  Json decorList = Json::array();
  // Each pair becomes its own object in the given order; a repeated id is not merged.
  for (const auto& [id, num] : decors) decorList.push_back(Json{{"id", id}, {"num", num}});
  Json report = Json::object();
  report["conditions"] = preset.toJson();
  report["my_talisman"] = Json(talismans);
  report["my_decors"] = std::move(decorList);
  return report.dump();
}
