/*
 * Builds the client and data version rows by testing the update flags in a fixed priority and
 * filling one UpdateRowState from its defaults. Each branch sets only the fields that differ from
 * those defaults. Both rows share the checking suffix.
 */
#include "domain/pages/drawer/update_rows.h"

namespace {

// Shared by both rows so that the checking state shows the same text in each.
LocalText checkingSuffix() {
  return {"loc_common_config_checking_update", "[检查中]", {}};
}

}  // namespace

UpdateRowState clientVersionRow(const UpdateFlags& flags, const VersionNumbers& numbers) {
  UpdateRowState row;
  row.value = numbers.clientVersion;
  if (flags.clientUpdateAvailable) {
    // For example, version "1.2" with latest "1.3" shows "1.2 (1.3)".
    row.value += " (" + numbers.latestClientVersion + ")";
    row.color = RowColor::primaryActive;
    row.badge = RowBadge::attention;
    row.suffix = LocalText{"loc_common_update_available", "[可更新]", {}};
    row.action = RowAction::downloadClient;
  } else if (flags.checkingUpdate) {
    row.color = RowColor::inactive;
    row.badge = RowBadge::spinner;
    row.suffix = checkingSuffix();
  } else {
    // Idle: the value stays the plain version, and a tap starts a new check.
    row.action = RowAction::checkUpdate;
  }
  return row;
}

UpdateRowState dataVersionRow(const UpdateFlags& flags, const VersionNumbers& numbers) {
  // Both data numbers print as major.data; for example, major 12 and current 340 give "12.340".
  const std::string major = std::to_string(numbers.majorVersion) + ".";
  const std::string current = major + std::to_string(numbers.currentData);
  const std::string latest = major + std::to_string(numbers.latestData);
  UpdateRowState row;
  row.value = current;
  if (flags.downloading) {
    // The downloading form puts blanks inside the parentheses, unlike the restart form below.
    row.value = current + " ( " + latest + " )";
    row.color = RowColor::inactive;
    row.badge = RowBadge::spinner;
    // The done and total counts fill the two %d conversions, in that order.
    row.suffix = LocalText{"loc_common_config_downloading_progress",
                           "[下载中 %d/%d]",
                           {std::int64_t{flags.downloadDone}, std::int64_t{flags.downloadTotal}}};
  } else if (flags.restartNeeded) {
    row.value = current + " (" + latest + ")";
    row.badge = RowBadge::attention;
    row.suffix = LocalText{"loc_common_config_downloaded", "[需重启]", {}};
    row.action = RowAction::restart;
  } else if (flags.checkingUpdate) {
    row.color = RowColor::inactive;
    row.badge = RowBadge::spinner;
    row.suffix = checkingSuffix();
  } else if (numbers.currentData <= 0) {
    // With no data set in use, the value is cleared and the localised local-storage text is shown
    // instead.
    row.value.clear();
    row.localValue = LocalText{"loc_common_local_storage", "本地数据", {}};
    row.action = RowAction::checkUpdate;
  } else {
    row.action = RowAction::checkUpdate;
  }
  return row;
}
