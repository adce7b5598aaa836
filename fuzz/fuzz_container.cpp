// Encrypted data containers and what they hold. Mode 0: the input is a whole container. Mode 1:
// it is the inner record (tag length, tag, payload), sealed here with the configured key, so that
// the fuzzer reaches the readers behind the cipher and the gzip layer. Whatever a container holds,
// nothing may be written outside the assets folder: the folder sits deep inside a scratch tree,
// and anything else that appears in the tree ends the run.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_file_names.h"
#include "base/sdk/formats/container_writer.h"
#include "base/sdk/formats/encryption.h"
#include "fuzz_input.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
  fs::path root;
  fs::path assets;
};

const Scratch& scratch() {
  static const Scratch s = [] {
    Scratch out;
    out.root = fs::temp_directory_path() / ("ollaro-fuzz-container-" + std::to_string(::getpid()));
    fs::path lib = out.root;
    for (int i = 0; i < 12; ++i) lib /= "d" + std::to_string(i);
    lib /= "lib";
    out.assets = lib / "assets";
    fs::remove_all(out.root);
    fs::create_directories(out.assets);
    ConfigManager::libFolder = lib;
    return out;
  }();
  return s;
}

bool inside(const fs::path& path, const fs::path& folder) {
  const auto rel = path.lexically_normal().lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const Scratch& s = scratch();
  const FuzzInput in = splitMode(data, size, 2);
  try {
    const std::vector<std::uint8_t> container =
        in.mode == 0 ? std::vector<std::uint8_t>(in.bytes.begin(), in.bytes.end())
                     : ContainerWriter::seal(in.bytes);
    const BDData parsed = Encryption::parse(container);
    // As the data load names and places what a container holds.
    const std::string id = DataFileNames::loadId("fuzz/input.bd", parsed.tag);
    if (parsed.bytes() && DataFileNames::isSafe(id) && !inside(s.assets / id, s.assets)) std::abort();
    if (parsed.tag == ".zip" && parsed.lines()) {
      for (const std::string& name : *parsed.lines()) {
        if (!inside(s.assets / name, s.assets)) std::abort();
      }
    }
  } catch (const std::exception&) {
    // Every layer's errors reach the data load, which logs them and skips the file.
  }
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(s.root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (inside(it->path(), s.assets)) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_directory() || it->is_symlink()) std::abort();
  }
  fs::remove_all(s.assets, ec);
  fs::create_directories(s.assets, ec);
  return 0;
}
