// The data-file manager: per-user folders, gzip, and (in the data layer) the data sets.
//
// One class of static members. Its parts are defined in the layer that can hold them: folders
// and gzip here in sdk_core; data-set selection and loading in sdk_data; downloads in the
// service layer. The header stays free of Qt so every layer can include it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class Logger;

// Where the per-user folders come from. The program installs one over the platform's standard
// locations; tests install one rooted in a scratch folder.
class FolderProvider {
 public:
  virtual ~FolderProvider() = default;
  // Per-user temporary folder (log files); created owner-only by the provider.
  virtual std::filesystem::path temporaryFolder() = 0;
  // Per-user application-support folder (data sets, extracted assets).
  virtual std::filesystem::path applicationSupportFolder() = 0;
  // The user's documents folder (exported pictures).
  virtual std::filesystem::path documentsFolder() = 0;
};

class ConfigManager {
 public:
  // The logger of the data-file manager ("ConfigManager").
  static Logger& log();

  // --- Folders -----------------------------------------------------------------------------
  static void setFolderProvider(std::shared_ptr<FolderProvider> provider);
  // Looks the three folders up and creates libFolder + "/assets" with its parents.
  static void initPath();
  static std::filesystem::path tmpFolder;
  static std::filesystem::path libFolder;
  static std::filesystem::path docFolder;

  // --- gzip --------------------------------------------------------------------------------
  // One gzip member at level 9: header 1f 8b 08 00 <mtime, little endian> 00 ff.
  static std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& data);
  // Throws FormatError when the input is not gzip.
  static std::vector<std::uint8_t> decompress(const std::vector<std::uint8_t>& data);
};
