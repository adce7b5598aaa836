// What the data-file update reports to the interface while it downloads.
#pragma once

#include <string>

enum class DownloadState { Downloading, DownloadEnded };

// "DownloadState.Downloading", "DownloadState.DownloadEnded".
inline std::string toString(DownloadState state) {
  return state == DownloadState::Downloading ? "DownloadState.Downloading" : "DownloadState.DownloadEnded";
}
