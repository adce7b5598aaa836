// The data-file manager: per-user folders, gzip, and (in the data layer) the data sets.
//
// One class of static members. Its parts are defined in the layer that can hold them: folders
// and gzip here in sdk_core; data-set selection and loading in sdk_data; downloads in the
// service layer. The header stays free of Qt so every layer can include it.
#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Logger;
class DataTD;
class DataFileOps;
struct DataObject;
class LoadCache;
struct DataSetInputs;
struct ResponseFetchDataFiles;
// BUNDLE, STABLE, DOWNLOAD: defined in base/sdk/data/data_path_type.h.
enum class DataPathType : int;

// Where the per-user folders come from. The program installs one over the platform's standard
// locations; tests install one rooted in a scratch folder.
class FolderProvider {
 public:
  virtual ~FolderProvider() = default;
  // Per-user temporary folder (log files); created owner-only by the provider.
  virtual std::filesystem::path temporaryFolder() = 0;
  // Per-user application-support folder (data sets, extracted assets).
  virtual std::filesystem::path applicationSupportFolder() = 0;
  // The user's documents folder.
  virtual std::filesystem::path documentsFolder() = 0;
  // The user's pictures folder, where saving a build card starts (only looked up, never created).
  virtual std::filesystem::path picturesFolder() = 0;
};

class ConfigManager {
 public:
  // The logger of the data-file manager ("ConfigManager").
  static Logger& log();

  // --- Folders -----------------------------------------------------------------------------
  static void setFolderProvider(std::shared_ptr<FolderProvider> provider);
  // Looks the four folders up and creates libFolder + "/assets" with its parents.
  static void initPath();
  static std::filesystem::path tmpFolder;
  static std::filesystem::path libFolder;
  static std::filesystem::path docFolder;
  static std::filesystem::path picFolder;

  // --- gzip --------------------------------------------------------------------------------
  // One gzip member at level 9: header 1f 8b 08 00 <mtime, little endian> 00 ff.
  static std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& data);
  // Throws FormatError when the input is not gzip.
  static std::vector<std::uint8_t> decompress(const std::vector<std::uint8_t>& data);

  // --- Data sets (defined in sdk_data) -------------------------------------------------------
  // The languages, the configured major version and the installed set's folder, as the service
  // client holds them; filled before every load.
  static DataSetInputs inputs;
  // Prefer the stored (stable) set whenever a complete one exists. False at process start; the
  // start-up sets it when the test switch is on, and nothing in the program clears it.
  static inline bool forceStable = false;
  // The data version of the set in use, chosen by reloadData; 0 before the first load.
  static inline int dataVersion = 0;
  // Which set reloadData chose: the installed one (BUNDLE) or the stored one (STABLE).
  static inline DataPathType dataSetInUse{};

  // Deletes the stable and download folders when the stable set's major version is not ours.
  static void checkOldData();
  // Promotes a complete download set that differs from the stable one.
  static void checkLocalUpdates();
  // -1 for BUNDLE; 0 when the set is missing, incomplete or unreadable; else its data version.
  static int checkDataFullSet(DataPathType type);
  // Chooses the set and loads every container of it into the load cache, in file-list order.
  static void reloadData();
  // The load cache's object under that id, or null.
  static const DataObject* getData(std::string_view id);
  // The table under that id ("skilldata.td"), or null when none is loaded there.
  static DataTD* getTable(std::string_view id);
  // The loaded objects by id, in file-list order; replaced by every load.
  static LoadCache& loadCache();

  // libFolder + "/stable" or "/download"; BUNDLE has no folder of its own (empty path).
  static std::filesystem::path getDataPath(DataPathType type);
  // Removes the set's folder with everything in it, when it exists, and logs it: from the return on
  // the folder is gone (renamed aside); its files are deleted in the background.
  static void purgeFolder(DataPathType type);
  static void purgeFolderPath(const std::filesystem::path& folder);
  // Every regular file below the download folder, recursively, following no links.
  static std::vector<std::filesystem::path> listFilesSync();
  // MD5 of the file's bytes, 32 lower-case hex digits; throws std::runtime_error when unreadable.
  static std::string getMd5(const std::filesystem::path& file);
  // Create the missing parent folders and replace the file durably (durable_file::replace). Throws
  // std::filesystem::filesystem_error when that fails; the old file is then as it was.
  static void saveFile(const std::filesystem::path& path, std::string_view text);
  static void saveBinaryFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  // The file operations the data-set code reads and copies through; tests install a failing one.
  static void setDataFileOps(std::shared_ptr<DataFileOps> ops);
  static DataFileOps& dataFileOps();

  // --- Data-file update (defined in sdk_service) ---------------------------------------------
  // These values live for the process, across restarts of the root view; each fetched list
  // updates them.
  // The highest minor version among the files of every list fetched in this run; never lowered.
  static inline int latestDataVersion = 0;
  // The last fetched list's "clientVersion" ("0.0.0" for the empty text); none before the first
  // fetch of the run.
  static inline std::optional<std::string> latestClientVersion;
  // Where the listed files are served: a file's address is this followed by its "saltedFile".
  // The last fetched list's "url"; until the run's first fetch, the stored download list's.
  static inline std::string dataBaseUrl;

  // Records a fetched list: seeds a missing download folder with the installed files whose MD5
  // matches, writes the list as the download set's version file, takes its versions and address
  // and tells the dataUpdateStatus hook. The files are read and written off the interface thread;
  // `done` follows on the interface thread, with the error when a file could not be written (the
  // versions, the address and the hook are then left alone).
  static void updateDataVersion(const ResponseFetchDataFiles& list, std::function<void(std::exception_ptr)> done);
  // Whether the last fetched program version is newer than ours (the first three numbers).
  static bool checkClientNeedsUpdate();
  // Downloads every file of the download set's list that is missing or damaged, all at once,
  // reporting to the dataDownloadState hook; the files are hashed and written off the interface
  // thread. `done` (on the interface thread) gets true when every needed file arrived, also when
  // none was needed.
  static void downloadConfigs(std::function<void(bool)> done);
  // Downloads one file: a plain GET whose body must have the given MD5; a failed attempt is
  // retried after 100 ms, or after the longer pause its host asked for (Retry-After), four attempts
  // in all. An attempt during which nothing moved for 30 s (StallWatch) fails. `done` gets the
  // address, or none after the last failed attempt.
  static void downloadFile(const std::string& address, const std::filesystem::path& target,
                           const std::string& md5, std::function<void(std::optional<std::string>)> done,
                           int retry = 0);
};
