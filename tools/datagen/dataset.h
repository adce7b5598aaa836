// Writing a generated data set: the bundle, or a stable or download set with its version file,
// the served copies, damaged variants, single-container fixtures and the assets.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "options.h"

struct Report {
  std::vector<std::pair<std::string, std::size_t>> rows;   // table name, rows
  std::vector<std::pair<std::string, std::size_t>> bytes;  // file, bytes
  std::vector<std::pair<std::string, double>> phases;      // phase, seconds
  std::string text() const;
};

// Generates and writes everything the options ask for; throws on failure.
void runDataGen(const Options& options, Report& report);

// MD5 of bytes as 32 lower-case hex digits.
std::string md5Hex(const std::vector<std::uint8_t>& bytes);
// The name under which the service serves a file: "." and the first 8 MD5 digits before ".bd".
std::string saltedName(const std::string& origin, const std::string& md5);
