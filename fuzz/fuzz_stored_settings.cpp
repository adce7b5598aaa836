// The preferences file and the credentials file as a start of the program finds them, with the
// moves of the secrets that older versions kept in the preferences: read, saved, and read again,
// which must give the same state. The input is the preferences file, then, after the first zero
// byte, the credentials file (none without one).
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/sdk/platform/file_credential_store.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "fuzz_input.h"

namespace {

namespace fs = std::filesystem;

struct State {
  std::string appLang, dataLang, secondDataLang, token;
  bool rememberAccount = false;
  std::int64_t ptid = 0;
  std::vector<std::string> accountInfo;
  friend bool operator==(const State&, const State&) = default;
};

// The store of the latest load: its writes land in the background, and the next load reads the file.
std::shared_ptr<JsonPreferencesStore> preferences;

State load(const fs::path& folder) {
  preferences = std::make_shared<JsonPreferencesStore>(folder / "preferences.json");
  Dizezo::setPreferencesStore(preferences);
  Dizezo::setCredentialStore(std::make_shared<FileCredentialStore>(folder / "credentials.json"));
  Dizezo::accessToken.clear();
  Dizezo::accountInfo.clear();
  // Both stores answer at once: the load has finished when it returns.
  Dizezo::loadPrefs();
  return {Dizezo::appLang,         Dizezo::dataLang, Dizezo::secondDataLang, Dizezo::accessToken,
          Dizezo::rememberAccount, Dizezo::ptid,     Dizezo::accountInfo};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  static const fs::path folder =
      fs::temp_directory_path() / ("ollaro-fuzz-settings-" + std::to_string(::getpid()));
  static const bool once = [] {
    Dizezo::setSystemLocaleName([] { return std::string("en_GB"); });
    return true;
  }();
  (void)once;
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto zero = input.find('\0');
  std::ofstream(folder / "preferences.json", std::ios::binary) << input.substr(0, zero);
  if (zero != std::string_view::npos) {
    std::ofstream(folder / "credentials.json", std::ios::binary) << input.substr(zero + 1);
  }
  const State first = load(folder);
  Dizezo::savePrefs();
  if (!preferences->flush(std::chrono::seconds(30))) __builtin_trap();
  if (!(load(folder) == first)) __builtin_trap();
  return 0;
}
