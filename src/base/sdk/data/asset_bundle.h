// Read-only access to files below one folder by key (a relative path such as
// "assets/data/bundle.bd").
//
// The program's own bundle is the folder installed beside it, which holds "assets/": in the
// install tree <prefix>/share/ollaro, in the build tree the build folder. Tests point it at
// folders they generate.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class AssetBundle {
 public:
  explicit AssetBundle(std::filesystem::path root);
  virtual ~AssetBundle() = default;
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The bytes of the file under that key. Throws DataError when the key leaves the folder or the
  // file cannot be read.
  std::vector<std::uint8_t> load(std::string_view key) const;
  // Its text; remembered per key, so a second call returns the remembered text without reading.
  std::string loadString(std::string_view key);

  const std::filesystem::path& root() const { return root_; }

  // The program's bundle. Its folder is set once at start-up (setInstalledRoot).
  static std::shared_ptr<AssetBundle> installed();
  static void setInstalledRoot(const std::filesystem::path& root);
  // The folder installed beside an executable in `executableFolder`: ../share/ollaro in an
  // install tree, else the build tree's folder, whichever holds "assets". Empty when neither does.
  static std::filesystem::path locateBeside(const std::filesystem::path& executableFolder);

 private:
  std::filesystem::path root_;
  std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> strings_;
};
