// The picture of a seeded news item: a landscape scene (sky by time of day, sun or moon, ridges of
// hills, a forest edge, a flying beast's silhouette) under a banner whose emblem tells the item's
// category. Everything follows from the id, so a picture is the same on every request.
#pragma once

#include <cstdint>

#include "png.h"

// `category` 0 notice, 1 update, 2 event, 3 maintenance.
Image newsScene(std::int64_t id, int category, int width, int height);
