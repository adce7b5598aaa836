// Raw requests to the stand-in service, as any program on the machine may send them: framed,
// parsed, routed, captured (with its masks) and answered in-process, over an in-memory database.
// Modes: 0 the account host, 1 the application-data host.
#include <unistd.h>

#include <filesystem>

#include "fuzz_input.h"
#include "secrets.h"
#include "standin_service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  static standin::Service* const service = [] {
    // Sign-ins by the thousand: the hash's work is not what is tested here.
    standin::setPasswordHashIterations(1);
    standin::ServiceOptions options;
    options.control = true;
    options.uploadFolder =
        std::filesystem::temp_directory_path() / ("ollaro-fuzz-standin-" + std::to_string(::getpid()));
    std::filesystem::remove_all(options.uploadFolder);
    options.uploadQuota = {20, 1u << 20};
    options.appKeys = {"fuzz-app-key"};
    options.requestTimeoutMs = 1000;
    return new standin::Service(options);
  }();
  const FuzzInput in = splitMode(data, size, 2);
  service->serveRaw(in.mode == 1, in.text());
  return 0;
}
