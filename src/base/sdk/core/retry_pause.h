// The pause before trying again after failures in a row: the first pause, doubled with each
// further failure, never longer than the longest. One rule for every retry of the program, so
// that a failing service is never pressed harder by one part than by another.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

// The pauses of every retry of a request to the service (the saves, the sync, the stored sign-in):
// 5 s after the first failure, doubling up to 5 minutes.
inline constexpr std::chrono::milliseconds kServiceRetryFirst{5000};
inline constexpr std::chrono::milliseconds kServiceRetryLongest{300000};

inline std::chrono::milliseconds retryPause(int failures, std::chrono::milliseconds first,
                                            std::chrono::milliseconds longest) {
  const int doublings = std::clamp(failures - 1, 0, 16);
  return std::min<std::chrono::milliseconds>(first * (std::int64_t{1} << doublings), longest);
}

// The pause after `failures` failed requests to the service in a row.
inline std::chrono::milliseconds serviceRetryPause(int failures) {
  return retryPause(failures, kServiceRetryFirst, kServiceRetryLongest);
}

// The pauses before a file a full disk refused is written again (the preferences, the credentials,
// the changes kept for the service): 2 s after the first refusal, doubling up to a minute. A write
// to the local disk costs nothing to try, and once there is space again the change should not
// wait long, since a crash meanwhile would lose it.
inline constexpr std::chrono::milliseconds kFullDiskRetryFirst{2000};
inline constexpr std::chrono::milliseconds kFullDiskRetryLongest{60000};

// The pause after `refusals` writes of one file refused for a full disk in a row.
inline std::chrono::milliseconds fullDiskRetryPause(int refusals) {
  return retryPause(refusals, kFullDiskRetryFirst, kFullDiskRetryLongest);
}
