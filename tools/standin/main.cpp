// ollaro-standin: a local stand-in of the maker's online service, for development and tests.
//
// Prints the bound ports as one JSON line on standard output, then serves until SIGINT or
// SIGTERM. Only loopback addresses are ever bound.
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include <build_settings.h>

#include "standin_service.h"

namespace {

constexpr const char* kUsage = R"(usage: ollaro-standin [options]
  --account-port N   account host port (default 0: ephemeral)
  --app-port N       application-data host port (default 0: ephemeral)
  --control          open the scripting listener (tests only)
  --control-port N   its port (default 0: ephemeral)
  --db PATH          SQLite database file (default: in memory)
  --data DIR         data set served by /fetchDataFiles
  --uploads DIR      where /fileUpload stores files
  --admin EMAIL      treat the account of this e-mail address as an administrator (repeatable)

The database always holds the fixture accounts, among them developer@example.com (password
Developer2024), whose user id is the developer user id the program is built with: signing in as
it opens the program's developer page.
  --upload-limit MB  largest upload accepted (default 32)
  --upload-quota-files N
                     files each account (and all uploads without a sign-in together) may keep
                     (default 100); uploads without a sign-in make room by removing the oldest
  --upload-quota-mb N
                     megabytes each of them may keep (default 256)
  --anonymous-upload-files N, --anonymous-upload-mb N, --anonymous-window-ms N
                     files and megabytes one address may upload without a sign-in within a sliding
                     window (default 10 files, 32 MB, 60000 ms); all loopback addresses count as one
  --saved-items N    saved builds (and saved talismans) each account may keep (default 1000)
  --saved-item-kb N  largest saved build or talisman, in KB (default 64)
  --saved-kb N       all saved data of an account together, in KB (default 4096)
  --request-timeout-ms N
                     how long a request may take to arrive whole from its first byte, and a
                     kept-alive connection may idle (default 5000)
  --reply-timeout-ms N
                     how long a client may read nothing of its reply before it is dropped,
                     however much it read before (default 30000)
  --min-reply-rate N, --reply-grace-ms N
                     the pace in bytes a second a client must read its reply at on average once
                     the grace has passed, or be dropped (default 240, 5000)
  --max-wait-for-room-ms N
                     how long a request for a large reply may wait for room among the unsent
                     replies before it is answered 503 (default 10000)
)";

// Reads the whole text as a base-10 long and exits with status 2 unless a digit was read, nothing
// follows the number and it lies within [min, max]; "80x" stops at 'x' and "" stops at the start,
// so both are refused. Text too large for a long saturates to LONG_MAX or LONG_MIN, which every
// caller's bounds reject.
long parseNumber(std::string_view text, long min, long max, const char* what) {
  char* end = nullptr;
  // A string_view need not end in a terminator, and strtol reads until one, so the text is copied
  // first.
  const std::string s(text);
  const long value = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || value < min || value > max) {
    std::cerr << "invalid " << what << ": " << s << "\n";
    std::exit(2);
  }
  return value;
}

// 0 is accepted; the usage text gives it as the ephemeral default.
int parsePort(std::string_view text) {
  return static_cast<int>(parseNumber(text, 0, 65535, "port"));
}

}  // namespace

int main(int argc, char** argv) {
  standin::ServiceOptions options;
  // Both the built-in app key and its test counterpart are passed to the service.
  options.appKeys = {std::string(build_settings::appKey), std::string(build_settings::appKeyTest)};
  // The developer account signs in as the user id that opens the program's developer page.
  options.developerUserId = build_settings::developerUserId;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Consumes the option's value by advancing i, so the loop does not read the value as an
    // option; an option given last exits with status 2 and the usage text.
    auto next = [&]() -> std::string_view {
      if (i + 1 >= argc) {
        std::cerr << "missing value after " << arg << "\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--account-port") {
      options.accountPort = parsePort(next());
    } else if (arg == "--app-port") {
      options.appPort = parsePort(next());
    } else if (arg == "--control") {
      options.control = true;
    } else if (arg == "--control-port") {
      // A port implies the listener, so --control-port alone also opens it.
      options.control = true;
      options.controlPort = parsePort(next());
    } else if (arg == "--db") {
      options.database = std::string(next());
    } else if (arg == "--data") {
      options.dataFolder = std::string(next());
    } else if (arg == "--uploads") {
      options.uploadFolder = std::string(next());
    } else if (arg == "--admin") {
      // Each occurrence appends, so several administrators can be named.
      options.adminEmails.emplace_back(next());
    } else if (arg == "--upload-limit") {
      // Megabytes become bytes by a shift of 20: 32 gives 33,554,432.
      options.uploadLimit = static_cast<std::size_t>(parseNumber(next(), 1, 4096, "upload limit")) << 20;
    } else if (arg == "--upload-quota-files") {
      options.uploadQuota.files = static_cast<std::size_t>(parseNumber(next(), 0, 1000000, "file quota"));
    } else if (arg == "--upload-quota-mb") {
      // Cast to 64 bits before the shift, so the largest value, 1 << 20 MB, yields 2^40 bytes
      // without overflow.
      options.uploadQuota.bytes = static_cast<std::uint64_t>(parseNumber(next(), 0, 1 << 20, "byte quota"))
                                  << 20;
    } else if (arg == "--request-timeout-ms") {
      options.requestTimeoutMs = static_cast<int>(parseNumber(next(), 50, 600000, "time-out"));
    } else if (arg == "--anonymous-upload-files") {
      options.anonymousUploadQuota.files =
          static_cast<std::size_t>(parseNumber(next(), 0, 1000000, "file quota"));
    } else if (arg == "--anonymous-upload-mb") {
      options.anonymousUploadQuota.bytes =
          static_cast<std::uint64_t>(parseNumber(next(), 0, 1 << 20, "byte quota")) << 20;
    } else if (arg == "--anonymous-window-ms") {
      // At least 1 ms, so the sliding window never has zero length.
      options.anonymousUploadQuota.window =
          std::chrono::milliseconds(parseNumber(next(), 1, 86'400'000, "window"));
    } else if (arg == "--saved-items") {
      options.savedLimits.itemsPerCollection =
          static_cast<std::size_t>(parseNumber(next(), 0, 1000000, "item limit"));
    } else if (arg == "--saved-item-kb") {
      // Kilobytes become bytes by a shift of 10: 64 gives 65,536.
      options.savedLimits.itemBytes = static_cast<std::size_t>(parseNumber(next(), 1, 1 << 20, "item size"))
                                      << 10;
    } else if (arg == "--saved-kb") {
      options.savedLimits.accountBytes =
          static_cast<std::size_t>(parseNumber(next(), 1, 1 << 20, "account size")) << 10;
    } else if (arg == "--reply-timeout-ms") {
      options.replyTimeoutMs = static_cast<int>(parseNumber(next(), 50, 600000, "time-out"));
    } else if (arg == "--min-reply-rate") {
      options.minReplyRate = static_cast<std::size_t>(parseNumber(next(), 0, 1 << 30, "rate"));
    } else if (arg == "--reply-grace-ms") {
      options.replyGraceMs = static_cast<int>(parseNumber(next(), 0, 600000, "grace"));
    } else if (arg == "--max-wait-for-room-ms") {
      options.maxWaitForRoomMs = static_cast<int>(parseNumber(next(), 0, 600000, "wait"));
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "unknown option: " << arg << "\n" << kUsage;
      return 2;
    }
  }

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // With SIGPIPE ignored, writing to a connection the peer has closed fails with an error instead
  // of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  // Every waiting connection holds a descriptor: a burst of a thousand needs more than the usual
  // soft limit of 1024.
  rlimit files{};
  // Only the soft limit is raised, and only up to the hard limit; if getrlimit or setrlimit fails,
  // the service runs with the limit it has.
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }

  // Large blocks (replies, request bodies, texts read from the database) are mapped on their own
  // and go back to the system when freed. Left to itself, the allocator raises this threshold to
  // the largest block freed so far, and from then on serves such blocks from heaps that keep
  // their memory: a run of large replies left the service hundreds of MB larger.
  mallopt(M_MMAP_THRESHOLD, 128 << 10);

  try {
    // Constructed inside the try, so a throw from the constructor, start or stop is reported with
    // status 1.
    standin::Service service(options);
    service.start();
    // Printed only after start() returns; std::endl flushes, so a process reading a pipe gets the
    // line at once although output to a pipe is otherwise buffered.
    std::cout << R"({"account":)" << service.accountPort() << R"(,"app":)" << service.appPort()
              << R"(,"control":)" << service.controlPort() << "}" << std::endl;
    int received = 0;
    // Blocks until SIGINT or SIGTERM arrives; which of the two does not matter, as both lead to
    // stop().
    sigwait(&stopSignals, &received);
    service.stop();
  } catch (const std::exception& e) {
    std::cerr << "ollaro-standin: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
