// Single-container fixtures for the reader's tests: each file is what its name says.
#pragma once

#include <vector>

#include "assets.h"
#include "base/sdk/formats/container_key.h"

std::vector<AssetFile> buildFixtures(const ContainerKey& key);
