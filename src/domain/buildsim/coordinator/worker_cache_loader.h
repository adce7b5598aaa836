// Worker caches made on the interface thread: the search coordinator builds a new one for every
// search it starts.
#pragma once

#include "domain/buildsim/engine/worker_cache.h"

// A new worker cache filled by WorkerCache::loadCache from the start-up caches and the current
// game tables.
WorkerCache makeWorkerCache();
