// One search job: the worker cache, the user's settings, the result-sync interval and, for an
// extra-skill job, its checks. Crosses to the worker thread as one JSON text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "buildsim/worker_cache.h"
#include "buildsim/worker_extra_search_cache.h"
#include "buildsim/worker_user_settings.h"

class WorkerLoad {
 public:
  WorkerCache wc;
  WorkerUserSettings settings;
  // Milliseconds between result syncs; 0 runs to the end without pausing.
  std::int64_t syncTime = 3000;
  std::optional<WorkerExtraSearchCache> escache;

  WorkerLoad() = default;
  WorkerLoad(WorkerCache wc, WorkerUserSettings settings, std::int64_t syncTime = 3000,
             std::optional<WorkerExtraSearchCache> escache = std::nullopt)
      : wc(std::move(wc)), settings(std::move(settings)), syncTime(syncTime), escache(std::move(escache)) {}

  nlohmann::ordered_json toJson() const;
  static WorkerLoad fromJson(const nlohmann::ordered_json& json);

  // The job text a worker receives, and its reading; text that is not JSON throws DecodeError.
  std::string toJsonText() const;
  static WorkerLoad fromJsonText(std::string_view text);
};
