// Waits for a condition in tests without Qt (plain code, another process, sockets): checks it
// again every few milliseconds (or `every`, for a condition that costs a request), as
// QTest::qWaitFor does, until it holds or the time-out passes.
// The time-out only bounds a failure; a passing test waits exactly as long as the condition takes.
#pragma once

#include <chrono>
#include <thread>

template <class Condition>
bool waitUntil(Condition holds, std::chrono::milliseconds timeout = std::chrono::seconds(30),
               std::chrono::milliseconds every = std::chrono::milliseconds(2)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(every);
  }
  return true;
}
