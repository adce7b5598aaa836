// The report of a search issue: compact JSON, members in order, empty collections as lists.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/buildsim/records/search_issue_report.h"

namespace {

TEST(SearchPageReport, IsCompactOrderedJsonWithEmptyLists) {
  SimulatorPreset preset;
  const std::string empty = searchIssueReport(preset, {}, {});
  EXPECT_EQ(empty, R"({"conditions":)" + preset.toJson().dump() + R"(,"my_talisman":[],"my_decors":[]})");
  EXPECT_EQ(empty.find(' '), std::string::npos);

  const std::string full =
      searchIssueReport(preset, {nlohmann::ordered_json{{"id", 3}, {"userId", 1}}}, {{17, 2}, {5, 0}});
  EXPECT_NE(
      full.find(R"("my_talisman":[{"id":3,"userId":1}],"my_decors":[{"id":17,"num":2},{"id":5,"num":0}]})"),
      std::string::npos);
}

}  // namespace
