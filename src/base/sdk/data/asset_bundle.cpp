/*
 * Reads files below one root folder by key and keeps one process-wide bundle. load resolves the
 * key inside the root and throws DataError when the key leaves it, the file won't open or the read
 * fails. loadString keeps each key's text under mutex_. installed and setInstalledRoot share one
 * slot under a mutex of their own.
 */
#include "base/sdk/data/asset_bundle.h"

#include <fstream>
#include <iterator>

#include "base/sdk/core/errors.h"
#include "base/sdk/data/data_file_names.h"

namespace fs = std::filesystem;

namespace {

std::mutex& installedMutex() {
  static std::mutex mutex;
  return mutex;
}

std::shared_ptr<AssetBundle>& installedSlot() {
  static std::shared_ptr<AssetBundle> bundle;
  return bundle;
}

}  // namespace

AssetBundle::AssetBundle(fs::path root) : root_(std::move(root)) {}

std::vector<std::uint8_t> AssetBundle::load(std::string_view key) const {
  const auto path = DataFileNames::resolveInside(root_, key);
  if (!path) throw DataError("asset key outside the bundle: " + std::string(key));
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw DataError("asset not found: " + std::string(key));
  // Reads the whole file; an empty file gives an empty vector.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw DataError("asset not readable: " + std::string(key));
  return bytes;
}

std::string AssetBundle::loadString(std::string_view key) {
  {
    std::lock_guard lock(mutex_);
    const auto it = strings_.find(key);
    if (it != strings_.end()) return it->second;
  }
  // Read outside the lock; when two threads read the same key, emplace keeps the first text stored
  // and both return it.
  const auto bytes = load(key);
  std::string text(bytes.begin(), bytes.end());
  std::lock_guard lock(mutex_);
  return strings_.emplace(std::string(key), std::move(text)).first->second;
}

std::shared_ptr<AssetBundle> AssetBundle::installed() {
  std::lock_guard lock(installedMutex());
  auto& slot = installedSlot();
  // Before setInstalledRoot this is a bundle on an empty path, made once and kept; holders of an
  // earlier bundle keep it after a new root is set.
  if (!slot) slot = std::make_shared<AssetBundle>(fs::path());
  return slot;
}

void AssetBundle::setInstalledRoot(const fs::path& root) {
  std::lock_guard lock(installedMutex());
  installedSlot() = std::make_shared<AssetBundle>(root);
}

fs::path AssetBundle::locateBeside(const fs::path& executableFolder) {
  std::error_code ec;
  const fs::path installTree = (executableFolder / ".." / "share" / "ollaro").lexically_normal();
  // With the error_code overload, a folder that can't be checked counts as absent instead of
  // throwing.
  if (fs::is_directory(installTree / "assets", ec)) return installTree;
#ifdef OLLARO_BUILD_TREE
  const fs::path buildTree(OLLARO_BUILD_TREE);
  if (fs::is_directory(buildTree / "assets", ec)) return buildTree;
#endif
  return {};
}
