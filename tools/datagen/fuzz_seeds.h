// The seed corpus of the fuzz targets (fuzz/): small, well-formed inputs of every reader of
// outside input, cut from the generated set (tables, localisation texts, containers, the version
// file, the user's synced data, search presets), so that fuzzing starts from the shapes the
// program really reads. A seed of a target with several readers starts with its mode byte.
#pragma once

#include <string>
#include <vector>

#include "table.h"
#include "world.h"

struct FuzzSeed {
  std::string target;  // fuzz/fuzz_<target>.cpp
  std::string name;
  std::string bytes;
};

std::vector<FuzzSeed> buildFuzzSeeds(const World& w, const std::vector<Table>& tables,
                                     const std::vector<Table>& i18n, const std::string& zipArchive);
