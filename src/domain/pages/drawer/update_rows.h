// What the menu's two version rows show for the update state, as display-free state tables: the
// value at the row's end with its colour, the badge, the suffix of the title and what a tap does.
//
// The first matching state wins, so a running check or download always shows (and ignores taps)
// before any flag that is still set from an earlier check.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/sdk/data/printf_format.h"

// A localised text: its key, its Chinese default and, when it has conversions, their arguments.
struct LocalText {
  std::string key;
  std::string def;
  FormatArgs args;
  friend bool operator==(const LocalText&, const LocalText&) = default;
};

enum class RowColor { primary, primaryActive, inactive };
// The small red "!" badge, or the white ripple spinner of a running check or download.
enum class RowBadge { none, attention, spinner };
enum class RowAction { none, checkUpdate, downloadClient, restart };

struct UpdateRowState {
  std::string value;                    // the value shown, unless `localValue` is set
  std::optional<LocalText> localValue;  // a localised value instead ("本地数据")
  RowColor color = RowColor::primary;
  RowBadge badge = RowBadge::none;
  std::optional<LocalText> suffix;  // appended to the row's title
  RowAction action = RowAction::none;
};

// The update flags and the running download's counts (Notify).
struct UpdateFlags {
  bool clientUpdateAvailable = false;
  bool checkingUpdate = false;
  bool downloading = false;  // the download state is Downloading
  bool restartNeeded = false;
  int downloadDone = 0;
  int downloadTotal = 0;
};

// The numbers the rows print, in decimal.
struct VersionNumbers {
  std::string clientVersion;        // V: the program's version text
  std::string latestClientVersion;  // L: the newest client of the last data-file list
  std::int64_t majorVersion = 12;   // M
  std::int64_t currentData = 0;     // C: the data set in use
  std::int64_t latestData = 0;      // N: the newest data of the lists fetched so far
};

UpdateRowState clientVersionRow(const UpdateFlags& flags, const VersionNumbers& numbers);
UpdateRowState dataVersionRow(const UpdateFlags& flags, const VersionNumbers& numbers);
