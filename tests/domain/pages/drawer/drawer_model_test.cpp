// The drawer's display-free decisions: the version rows' state tables, the developer gate, the
// contributors list and the theme tiles' colour text.
#include <gtest/gtest.h>

#include "domain/pages/drawer/contributors.h"
#include "domain/pages/drawer/developer_gate.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "domain/pages/drawer/update_rows.h"

namespace {

// The third field and the two counts together give the data version text: with the defaults 3 and
// 7 the tables below expect "12.3" and "12.7".
VersionNumbers numbers(std::int64_t current = 3, std::int64_t latest = 7) {
  return {"1.4.2", "1.5.0", 12, current, latest};
}

// Renders the row's optional suffix with its format and arguments; a row with no suffix gives "",
// so an empty expected suffix in the tables means no suffix at all.
std::string suffixText(const UpdateRowState& row) {
  if (!row.suffix) return "";
  return PrintfFormat::format(row.suffix->def, row.suffix->args);
}

// The cases run from the highest-priority state down: an available update beats a running check, a
// check beats idle, and a data download does not change the client row.
TEST(DrawerRows, ClientRowFirstMatchingStateWins) {
  struct Case {
    const char* name;
    UpdateFlags flags;
    std::string value;
    RowColor color;
    RowBadge badge;
    std::string suffix;
    RowAction action;
  };
  // Flags not named in a case keep their default-initialised values, so each case sets only the
  // flags that matter to it.
  const Case cases[] = {
      {"update available",
       {.clientUpdateAvailable = true},
       "1.4.2 (1.5.0)",
       RowColor::primaryActive,
       RowBadge::attention,
       "[可更新]",
       RowAction::downloadClient},
      // An update found earlier still wins over a check now running.
      {"update and checking",
       {.clientUpdateAvailable = true, .checkingUpdate = true},
       "1.4.2 (1.5.0)",
       RowColor::primaryActive,
       RowBadge::attention,
       "[可更新]",
       RowAction::downloadClient},
      {"checking",
       {.checkingUpdate = true},
       "1.4.2",
       RowColor::inactive,
       RowBadge::spinner,
       "[检查中]",
       RowAction::none},
      {"idle", {}, "1.4.2", RowColor::primary, RowBadge::none, "", RowAction::checkUpdate},
      {"idle while the data downloads",
       {.downloading = true},
       "1.4.2",
       RowColor::primary,
       RowBadge::none,
       "",
       RowAction::checkUpdate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // numbers() uses the default counts 3 and 7; the client row's value is expected to depend on
    // the two version strings only.
    const UpdateRowState row = clientVersionRow(c.flags, numbers());
    EXPECT_EQ(row.value, c.value);
    // The client row always shows a plain value, never the localised local-data text.
    EXPECT_FALSE(row.localValue);
    EXPECT_EQ(row.color, c.color);
    EXPECT_EQ(row.badge, c.badge);
    EXPECT_EQ(suffixText(row), c.suffix);
    EXPECT_EQ(row.action, c.action);
  }
}

// The expected order is downloading, then restart needed, then checking, then idle. While idle, a
// data version of zero or less shows the localised local-data text, but a running check still
// prints "12.0".
TEST(DrawerRows, DataRowFirstMatchingStateWins) {
  struct Case {
    const char* name;
    UpdateFlags flags;
    std::int64_t current;
    // The download text has spaces inside the brackets ("12.3 ( 12.7 )") while the restart text
    // has none ("12.3 (12.7)"); both are expected exactly.
    std::string value;  // "" for the localised local-data value
    RowColor color;
    RowBadge badge;
    std::string suffix;
    RowAction action;
  };
  // The done and total counts feed the progress suffix, here "[下载中 3/7]".
  const UpdateFlags downloading{.downloading = true, .downloadDone = 3, .downloadTotal = 7};
  const Case cases[] = {
      {"downloading", downloading, 3, "12.3 ( 12.7 )", RowColor::inactive, RowBadge::spinner, "[下载中 3/7]",
       RowAction::none},
      {"downloading wins over restart and checking",
       {.checkingUpdate = true,
        .downloading = true,
        .restartNeeded = true,
        .downloadDone = 0,
        .downloadTotal = 2},
       3,
       "12.3 ( 12.7 )",
       RowColor::inactive,
       RowBadge::spinner,
       "[下载中 0/2]",
       RowAction::none},
      {"restart needed",
       {.restartNeeded = true},
       3,
       "12.3 (12.7)",
       RowColor::primary,
       RowBadge::attention,
       "[需重启]",
       RowAction::restart},
      {"restart needed over checking",
       {.checkingUpdate = true, .restartNeeded = true},
       3,
       "12.3 (12.7)",
       RowColor::primary,
       RowBadge::attention,
       "[需重启]",
       RowAction::restart},
      {"checking",
       {.checkingUpdate = true},
       3,
       "12.3",
       RowColor::inactive,
       RowBadge::spinner,
       "[检查中]",
       RowAction::none},
      {"checking with no data version",
       {.checkingUpdate = true},
       0,
       "12.0",
       RowColor::inactive,
       RowBadge::spinner,
       "[检查中]",
       RowAction::none},
      {"no data version", {}, 0, "", RowColor::primary, RowBadge::none, "", RowAction::checkUpdate},
      {"negative data version", {}, -1, "", RowColor::primary, RowBadge::none, "", RowAction::checkUpdate},
      {"idle", {}, 3, "12.3", RowColor::primary, RowBadge::none, "", RowAction::checkUpdate},
      {"idle with a client update",
       {.clientUpdateAvailable = true},
       3,
       "12.3",
       RowColor::primary,
       RowBadge::none,
       "",
       RowAction::checkUpdate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UpdateRowState row = dataVersionRow(c.flags, numbers(c.current));
    // An empty expected value stands for the localised text; ASSERT stops this case before
    // dereferencing a missing optional.
    if (c.value.empty()) {
      ASSERT_TRUE(row.localValue);
      EXPECT_EQ(*row.localValue, (LocalText{"loc_common_local_storage", "本地数据", {}}));
    } else {
      EXPECT_FALSE(row.localValue);
      EXPECT_EQ(row.value, c.value);
    }
    EXPECT_EQ(row.color, c.color);
    EXPECT_EQ(row.badge, c.badge);
    EXPECT_EQ(suffixText(row), c.suffix);
    EXPECT_EQ(row.action, c.action);
  }
  // The progress text is a localised format with its two counts.
  const UpdateRowState row = dataVersionRow(downloading, numbers());
  EXPECT_EQ(row.suffix->key, "loc_common_config_downloading_progress");
  EXPECT_EQ(row.suffix->args, (FormatArgs{std::int64_t{3}, std::int64_t{7}}));
}

// The cases expect the gate open in a developer build whatever the ids, and otherwise only when
// the signed-in id equals a nonzero configured id, so id 0 against 0 stays closed.
TEST(DrawerRows, DeveloperGate) {
  struct Case {
    bool devMode;
    std::int64_t ptid;
    std::int64_t configured;
    bool open;
  };
  const Case cases[] = {
      {true, 0, 0, true},      // a developer build, signed out, nothing configured
      {true, 5, 42, true},     // a developer build, another user
      {false, 42, 42, true},   // the configured developer
      {false, 41, 42, false},  // someone else
      {false, 0, 42, false},   // signed out
      {false, 0, 0, false},    // nothing configured: a signed-out id 0 never matches
      {false, 7, 0, false},    // nothing configured, signed in
  };
  for (const Case& c : cases) {
    // The trace names each failing case by its three inputs, as the structs carry no name.
    SCOPED_TRACE(::testing::Message() << c.devMode << " " << c.ptid << " " << c.configured);
    EXPECT_EQ(developerGateOpen(c.devMode, c.ptid, c.configured), c.open);
  }
}

// Entries are split on '|', and each entry is split on ',' into a name and a link. Parts after the
// second are dropped ("A,x,z"), entries with an empty name are skipped (",y"), and spaces are kept
// as written.
TEST(Contributors, ParsesNamesAndLinksAndSkipsWhatHasNoName) {
  struct Case {
    const char* text;
    std::vector<Credit> credits;
  };
  const Case cases[] = {
      {"", {}},
      {"A|B,x|,y", {{"A", ""}, {"B", "x"}}},
      {"A,x,z", {{"A", "x"}}},
      {"A|", {{"A", ""}}},
      {"A||B", {{"A", ""}, {"B", ""}}},
      {" A", {{" A", ""}}},
      {"A, x", {{"A", " x"}}},
      {"A,", {{"A", ""}}},
      {"|||,,,", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseContributors(c.text), c.credits);
  }
}

// The expected text is '#' and lowercase hex without leading zeros: 1 gives "#1", 0 gives "#0",
// and a value with its high byte set gives all eight digits.
TEST(Contributors, ThemeTileText) {
  EXPECT_EQ(drawer_settings::argbText(0x366D481F), "#366d481f");
  EXPECT_EQ(drawer_settings::argbText(0x00000001), "#1");
  EXPECT_EQ(drawer_settings::argbText(0xFF992046), "#ff992046");
  EXPECT_EQ(drawer_settings::argbText(0), "#0");
}

// Only 0 moves to 2; every other value, including 1 and negatives, goes back to 0.
TEST(DrawerRows, BackPositionToggle) {
  EXPECT_EQ(drawer_settings::nextBackPosition(0), 2);
  EXPECT_EQ(drawer_settings::nextBackPosition(2), 0);
  EXPECT_EQ(drawer_settings::nextBackPosition(1), 0);
  EXPECT_EQ(drawer_settings::nextBackPosition(-3), 0);
}

}  // namespace
