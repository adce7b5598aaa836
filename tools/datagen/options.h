// Command-line options of the data-set generator.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "world.h"

enum class SetKind { Bundle, Stable, Download };

struct Options {
  std::filesystem::path out;
  SizeClass size = SizeClass::Default;
  std::uint64_t seed = 0;
  SetKind set = SetKind::Bundle;
  int bundleVersion = 7;
  int minor = 8;
  int change = 0;
  int major = 12;
  std::string clientVersion;
  std::string url = "http://127.0.0.1:47800/data/";
  std::vector<int> langs;  // language indexes, in kLangCodes order
  std::string damage;      // empty: a clean set
  bool fixtures = false;
  std::string keyHex, ivHex;  // empty: the configured pair
  bool report = false;
  std::string userFixture;  // a file to write a sync-reply user fixture to
  std::string manifest;     // the asset manifest: its "data" pictures are written too
  std::string fuzzSeeds;    // a folder to write the fuzz targets' seed corpus to
  // Where a bundle's pictures go as sources (SVG, and PAM for the map floors) for datagen_render,
  // which writes them as PNG into the assets folder; empty: <out>/picture-sources.
  std::string pictureSources;
};

// Defaults: the configured seed and client version, all languages.
Options defaultOptions();
// Parses argv; on an error returns nothing and fills `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
std::string usage();

inline const char* const kDamageKinds[] = {"md5",         "missing", "dup-later-right", "dup-later-wrong",
                                           "empty-entry", "major11", "bad-json",        "unsafe",
                                           "same-version"};
