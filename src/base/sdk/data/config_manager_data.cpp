// The data-set members of ConfigManager: folders of the stored sets, the start-up checks, the
// promotion of a complete download, the choice of the set and its load into the load cache.

#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <openssl/evp.h>

#include "base/sdk/core/ascii_space.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_file_names.h"
#include "base/sdk/data/data_file_ops.h"
#include "base/sdk/data/data_object.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/external_asset_bundle.h"
#include "base/sdk/data/file_io.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/formats/encryption.h"

namespace fs = std::filesystem;

DataSetInputs ConfigManager::inputs;

namespace {

// Every line of the data pipeline goes through the service client's logger.
Logger& log() {
  return Logger::get("Dizezo");
}

LoadCache& cache() {
  static LoadCache loaded;
  return loaded;
}

std::shared_ptr<DataFileOps>& fileOpsSlot() {
  static std::shared_ptr<DataFileOps> ops = std::make_shared<DataFileOps>();
  return ops;
}

std::string bytesAsText(const std::vector<std::uint8_t>& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

// The promotion builds the new stable set here, beside the stable folder, and renames it into
// place only once it is complete.
fs::path stagingFolder() {
  return ConfigManager::libFolder / "stable.promoting";
}
fs::path replacedFolder() {
  return ConfigManager::libFolder / "stable.replaced";
}

ResponseFetchDataFiles readVersionFile(const fs::path& folder) {
  return ResponseFetchDataFiles::decode(
      bytesAsText(ConfigManager::dataFileOps().readFile(folder / "version")));
}

bool hasVersionFile(const fs::path& folder) {
  std::error_code ec;
  return fs::is_regular_file(folder / "version", ec);
}

// A decimal integer with optional sign and surrounding blanks; none otherwise.
std::optional<int> parseInt(std::string_view text) {
  text = trimAsciiSpace(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Opens one container and stores what it holds under its id. Failures are logged and leave
// nothing for that file; the other files go on loading.
void contentStep(std::span<const std::uint8_t> bytes, const std::string& name) {
  try {
    BDData data = Encryption::parse(bytes);
    const std::string id = DataFileNames::loadId(name, data.tag);
    DataObject object;
    if (data.tag == ".td") {
      object.value = std::get<std::shared_ptr<DataTD>>(std::move(data.object));
    } else if (data.tag == ".ht") {
      object.value = std::get<std::string>(std::move(data.object));
    } else if (data.tag == ".list") {
      object.value = std::get<std::vector<std::string>>(std::move(data.object));
    } else if (data.tag == ".zip") {
      object.value = ZipEntryNames{std::get<std::vector<std::string>>(std::move(data.object))};
    } else {
      // The id becomes a path below the per-user assets folder: the tag is the container's own
      // text, so it must not lead the file anywhere else.
      if (!DataFileNames::isSafe(id)) throw DataError("unsafe id: " + id);
      const fs::path path = ConfigManager::libFolder / "assets" / id;
      ConfigManager::saveBinaryFile(path, std::get<std::vector<std::uint8_t>>(data.object));
      log().finest("[Dizezo] saved binary file: " + path.string() + ".");
      object.value = path;
    }
    cache().put(id, std::move(object));
    log().finer("[Dizezo] Loaded file: " + id);
  } catch (const std::exception& e) {
    log().severe("[Dizezo] File load failed: [" + name + "] " + e.what());
  }
}

// The installed set's version from "bundle_version.bd"; 0 when it is missing or unreadable.
int readBundleVersion() {
  const auto bundle = AssetBundle::installed();
  std::vector<std::uint8_t> bytes;
  try {
    bytes = bundle->load(ConfigManager::inputs.dataAssetFolder + "/bundle_version.bd");
  } catch (const std::exception&) {
    return 0;  // no version asset counts as version 0
  }
  if (bytes.empty()) return 0;
  try {
    const BDData data = Encryption::parse(bytes);
    const auto* lines = data.lines();
    if (!lines) throw DataError("bundle_version.bd holds no list of lines (tag " + data.tag + ")");
    return lines->empty() ? 0 : parseInt(lines->front()).value_or(0);
  } catch (const std::exception& e) {
    log().severe(std::string("[Dizezo] File load failed: [bundle_version.bd] ") + e.what());
    return 0;
  }
}

void loadBundle() {
  log().fine("从Bundle读取数据文件");
  const auto bundle = AssetBundle::installed();
  const std::string& folder = ConfigManager::inputs.dataAssetFolder;
  std::vector<std::uint8_t> listBytes;
  try {
    listBytes = bundle->load(folder + "/bundle.bd");
  } catch (const std::exception& e) {
    log().severe(std::string("[Dizezo] File load failed: [bundle.bd] ") + e.what());
    return;
  }
  if (listBytes.empty()) return;
  std::vector<std::string> names;
  try {
    BDData list = Encryption::parse(listBytes);
    const auto* lines = list.lines();
    if (!lines) throw DataError("bundle.bd holds no list of lines (tag " + list.tag + ")");
    names = *lines;
  } catch (const std::exception& e) {
    log().severe(std::string("[Dizezo] File load failed: [bundle.bd] ") + e.what());
    return;
  }
  const auto& in = ConfigManager::inputs;
  for (const auto& name : DataFileNames::filter(names, in.appLang, in.dataLang, in.secondDataLang)) {
    if (ThreadStop::ending()) return;  // the program ends: no table more
    std::vector<std::uint8_t> bytes;
    try {
      bytes = bundle->load(folder + "/" + name);
    } catch (const std::exception& e) {
      log().fine("[Dizezo] 读取Bundle数据文件失败: [" + name + "] " + e.what());
      continue;
    }
    log().finest("[Dizezo] parsed bytes from " + name + ".");
    contentStep(bytes, name);
  }
}

// Loads the stable set; false when one of its listed files cannot be read after all (the caller
// then loads the installed set instead).
bool loadStable() {
  log().fine("从Stable读取数据文件");
  const fs::path folder = ConfigManager::getDataPath(DataPathType::STABLE);
  ResponseFetchDataFiles version;
  try {
    ExternalAssetBundle stable(folder);
    version = ResponseFetchDataFiles::decode(stable.loadString("version"));
  } catch (const std::exception& e) {
    log().severe("[Dizezo] 读取Stable数据文件失败: " + (folder / "version").string() + " " + e.what());
    return false;
  }
  std::map<std::string, const BDDataFile*, std::less<>> listed;
  std::vector<std::string> names;
  names.reserve(version.files.size());
  for (const auto& file : version.files) {
    listed[file.originFile] = &file;
    names.push_back(file.originFile);
  }
  const auto& in = ConfigManager::inputs;
  for (const auto& name : DataFileNames::filter(names, in.appLang, in.dataLang, in.secondDataLang)) {
    if (ThreadStop::ending()) return true;  // the program ends: no table more, nor the installed set
    const auto path = DataFileNames::resolveInside(folder, name);
    std::vector<std::uint8_t> bytes;
    try {
      if (!path) throw DataError("outside the set's folder");
      bytes = ConfigManager::dataFileOps().readFile(*path);
    } catch (const std::exception& e) {
      const auto entry = listed.find(name);
      if (entry == listed.end() || entry->second->isEmpty()) {
        // Not a file of the set (a second-language name the set does not list) or an empty
        // entry: nothing to load.
        log().fine("[Dizezo] 读取Stable数据文件失败: [" + name + "] " + e.what());
        continue;
      }
      log().severe("[Dizezo] 读取Stable数据文件失败: " + (folder / name).string() + " " + e.what());
      return false;
    }
    log().finest("[Dizezo] parsed bytes from " + name + ".");
    contentStep(bytes, name);
  }
  return true;
}

void promoteDownload() {
  const fs::path download = ConfigManager::getDataPath(DataPathType::DOWNLOAD);
  const fs::path stable = ConfigManager::getDataPath(DataPathType::STABLE);
  const fs::path staging = stagingFolder();
  const fs::path replaced = replacedFolder();
  ConfigManager::purgeFolderPath(staging);
  ConfigManager::purgeFolderPath(replaced);
  try {
    fs::create_directories(staging);
    for (const auto& file : ConfigManager::listFilesSync()) {
      // The program ends: the copy so far goes, the stored set stays as it was.
      if (ThreadStop::ending()) throw DataError("stopped: the program ends");
      const fs::path target = staging / file.lexically_relative(download);
      fs::create_directories(target.parent_path());
      ConfigManager::dataFileOps().copyFile(file, target);
    }
    durable_file::syncFolder(staging);
  } catch (...) {
    std::error_code ec;
    fs::remove_all(staging, ec);
    throw;
  }
  // Swap: the old set steps aside, the complete copy takes its name, the old set goes. Each step
  // is a rename within libFolder, so an interruption leaves the old set, or none, never a part.
  std::error_code ec;
  if (fs::exists(stable, ec)) fs::rename(stable, replaced);
  fs::rename(staging, stable);
  durable_file::syncFolder(ConfigManager::libFolder);
  ConfigManager::purgeFolderPath(replaced);
}

}  // namespace

std::vector<std::uint8_t> DataFileOps::readFile(const fs::path& file) {
  return file_io::readAll(file);
}

void DataFileOps::copyFile(const fs::path& from, const fs::path& to) {
  ConfigManager::saveBinaryFile(to, file_io::readAll(from));
}

void ConfigManager::setDataFileOps(std::shared_ptr<DataFileOps> ops) {
  fileOpsSlot() = ops ? std::move(ops) : std::make_shared<DataFileOps>();
}

DataFileOps& ConfigManager::dataFileOps() {
  return *fileOpsSlot();
}

LoadCache& ConfigManager::loadCache() {
  return cache();
}

const DataObject* ConfigManager::getData(std::string_view id) {
  return cache().find(id);
}

DataTD* ConfigManager::getTable(std::string_view id) {
  const DataObject* object = cache().find(id);
  return object ? object->table() : nullptr;
}

fs::path ConfigManager::getDataPath(DataPathType type) {
  switch (type) {
    case DataPathType::STABLE:
      return libFolder / "stable";
    case DataPathType::DOWNLOAD:
      return libFolder / "download";
    case DataPathType::BUNDLE:
      break;
  }
  return {};
}

namespace {

// Removes `folder` and what it holds, depth first, stopping when the program ends.
void removeUnlessEnding(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(folder, ec))) {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry.path());
    for (const fs::path& entry : entries) {
      if (ThreadStop::ending()) return;
      removeUnlessEnding(entry);
    }
  }
  if (!ThreadStop::ending()) fs::remove(folder, ec);
}

}  // namespace

void ConfigManager::purgeFolder(DataPathType type) {
  const fs::path folder = getDataPath(type);
  std::error_code ec;
  if (folder.empty() || !fs::exists(folder, ec)) return;
  // A set is hundreds of files: deleting them held the interface thread (a change of the data
  // language) for half a second. The folder steps aside under a name no reader looks for, in one
  // rename, and goes in the background, with what an earlier run left aside.
  static std::atomic<int> purges{0};
  const std::string prefix = ".purged-" + folder.filename().string() + "-";
  const fs::path aside =
      folder.parent_path() / (prefix + std::to_string(::getpid()) + "-" + std::to_string(purges++));
  fs::rename(folder, aside, ec);
  if (ec) {
    purgeFolderPath(folder);
  } else {
    std::vector<fs::path> leftovers{aside};
    for (const auto& entry : fs::directory_iterator(folder.parent_path(), ec)) {
      const std::string name = entry.path().filename().string();
      if (entry.path() != aside && name.rfind(prefix, 0) == 0) leftovers.push_back(entry.path());
    }
    // At the program's end the deletion stops between files and the rest waits for the next
    // purge, which takes what is left aside with it.
    ThreadStop::run("purge of " + folder.filename().string(), [leftovers] {
      for (const fs::path& gone : leftovers) removeUnlessEnding(gone);
    });
  }
  log().fine("已清除数据文件: " + folder.string());
}

void ConfigManager::purgeFolderPath(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::exists(fs::symlink_status(folder, ec))) return;
  fs::remove_all(folder);
}

std::vector<fs::path> ConfigManager::listFilesSync() {
  const fs::path folder = getDataPath(DataPathType::DOWNLOAD);
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  // Links are neither followed nor listed: only regular files inside the folder count.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::none);
       it != fs::recursive_directory_iterator(); ++it) {
    // A write under way, or one a crash cut short, is no file of the set.
    if (it->symlink_status().type() == fs::file_type::regular &&
        !durable_file::isTemporaryName(it->path().filename().native()))
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ConfigManager::getMd5(const fs::path& file) {
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(in, &std::fclose);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1)
    throw std::runtime_error("MD5 unavailable");
  std::setvbuf(in, nullptr, _IONBF, 0);
  // One large chunk buffer per thread, reused for every file of a set.
  static constexpr std::size_t kChunk = 1 << 20;
  thread_local const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(kChunk);
  while (true) {
    const std::size_t n = std::fread(buffer.get(), 1, kChunk, in);
    if (n > 0 && EVP_DigestUpdate(ctx.get(), buffer.get(), n) != 1) throw std::runtime_error("MD5 failed");
    if (n < kChunk) {
      if (std::ferror(in)) throw std::runtime_error("cannot read " + file.string());
      break;
    }
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) throw std::runtime_error("MD5 failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(length * 2, '0');
  for (unsigned int i = 0; i < length; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 0x0F];
  }
  return hex;
}

void ConfigManager::saveFile(const fs::path& path, std::string_view text) {
  saveBinaryFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ConfigManager::saveBinaryFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  const durable_file::Result done = durable_file::replace(path, bytes);
  if (!done) throw fs::filesystem_error(done.what, path, std::error_code(done.error, std::generic_category()));
}

void ConfigManager::checkOldData() {
  log().finer("检查Stable数据版本");
  const fs::path stable = getDataPath(DataPathType::STABLE);
  if (!hasVersionFile(stable)) {
    log().finer("检查Stable数据版本: 数据文件不存在");
    return;
  }
  ResponseFetchDataFiles version;
  try {
    version = readVersionFile(stable);
  } catch (const std::exception& e) {
    // The set counts as unusable (checkDataFullSet gives 0) and stays until a download replaces it.
    log().warning(std::string("检查Stable数据版本: version记录无法读取 ") + e.what());
    return;
  }
  if (version.majorVersion == inputs.majorVersion) {
    log().finer("检查Stable数据版本: 主版本匹配");
    return;
  }
  log().finer("检查Stable数据版本: 主版本不匹配");
  purgeFolder(DataPathType::STABLE);
  purgeFolder(DataPathType::DOWNLOAD);
}

int ConfigManager::checkDataFullSet(DataPathType type) {
  if (type == DataPathType::BUNDLE) return -1;
  const fs::path folder = getDataPath(type);
  const std::string versionName = folder.string() + "/version";
  if (!hasVersionFile(folder)) {
    log().finer("未找到version记录 : " + versionName);
    return 0;
  }
  log().finer("找到version记录 : " + versionName);
  try {
    const ResponseFetchDataFiles version = readVersionFile(folder);
    // A name listed twice is checked against its later entry's digest.
    std::map<std::string_view, const BDDataFile*, std::less<>> byName;
    for (const auto& file : version.files) byName[file.originFile] = &file;
    int result = 1;
    for (const auto& file : version.files) {
      // The program ends: unchecked counts as unusable, so nothing is taken on the way out.
      if (ThreadStop::ending()) return 0;
      const std::string shown = folder.string() + "/" + file.originFile;
      const auto path = DataFileNames::resolveInside(folder, file.originFile);
      if (!path) {
        log().warning("检查未通过： " + shown + " 文件名不安全");
        return 0;
      }
      if (file.isEmpty()) continue;  // an empty entry never fails
      std::error_code ec;
      if (!fs::exists(*path, ec)) {
        log().finer("检查未通过： " + shown + " 不存在");
        return 0;
      }
      if (getMd5(*path) != byName[file.originFile]->md5) {
        log().finer("检查未通过： " + shown + " md5不同");
        return 0;
      }
      result = std::max(result, file.minorVersion);
    }
    log().finer(toString(type) + " 通过检查");
    return result;
  } catch (const std::exception& e) {
    log().severe("[Dizezo] 检查数据文件失败: " + versionName + " " + e.what());
    return 0;
  }
}

void ConfigManager::checkLocalUpdates() {
  log().finer("检查本地可更新数据");
  const fs::path download = getDataPath(DataPathType::DOWNLOAD);
  const fs::path stable = getDataPath(DataPathType::STABLE);
  if (hasVersionFile(download) && hasVersionFile(stable)) {
    try {
      if (getMd5(download / "version") == getMd5(stable / "version")) {
        log().finer("检查本地可更新数据: 本地数据无需更新");
        return;
      }
    } catch (const std::exception&) {
      // An unreadable version file: the full check below reports it.
    }
  }
  if (checkDataFullSet(DataPathType::DOWNLOAD) < 1) {
    log().finer("检查本地可更新数据: 不可用");
    return;
  }
  log().finer("检查本地可更新数据: 开始更新");
  try {
    promoteDownload();
  } catch (const std::exception& e) {
    log().severe(std::string("[Dizezo] 检查本地可更新数据: 更新失败 ") + e.what());
    return;
  }
  log().finer("检查本地可更新数据: 更新完毕");
}

void ConfigManager::reloadData() {
  log().finer("开始加载数据文件");
  cache().clear();
  const int stable = checkDataFullSet(DataPathType::STABLE);
  log().fine("检查Bundle版本号");
  const int bundle = readBundleVersion();
  bool useStable = false;
  if (forceStable && stable != 0) {
    log().fine("强制跳过Bundle版本检查: Stable版本号" + std::to_string(stable));
    useStable = true;
  } else if (bundle < stable) {
    log().fine("Bundle版本号" + std::to_string(bundle) + " < Stable版本号" + std::to_string(stable));
    useStable = true;
  } else {
    log().fine("Bundle版本号" + std::to_string(bundle) + " >= Stable版本号" + std::to_string(stable));
  }
  if (useStable) {
    dataVersion = stable;
    dataSetInUse = DataPathType::STABLE;
    if (loadStable()) return;
    // A file of the checked set could not be read after all: start on the installed set.
    cache().clear();
  }
  dataVersion = bundle;
  dataSetInUse = DataPathType::BUNDLE;
  loadBundle();
}
