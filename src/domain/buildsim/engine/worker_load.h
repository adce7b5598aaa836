// One search job: the worker cache, the user's settings, the result-sync interval and, for an
// extra-skill job, its checks. Crosses to the worker thread as one JSON text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "domain/buildsim/engine/worker_cache.h"
#include "domain/buildsim/engine/worker_extra_search_cache.h"
#include "domain/buildsim/engine/worker_user_settings.h"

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

  // Writes the same text as toJsonText in steps, for a caller that must not be held for all of
  // it at once: each step adds one part of the tree, the last one writes the text.
  class TextWriter {
   public:
    explicit TextWriter(std::shared_ptr<const WorkerLoad> load);
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;
    // True once the text is written.
    bool step();
    std::string takeText() { return std::move(text_); }

   private:
    std::shared_ptr<const WorkerLoad> load_;
    // The worker cache's tree while it is written, then the whole job's.
    std::unique_ptr<nlohmann::ordered_json> wc_;
    std::size_t next_ = 0;
    std::string text_;
  };

 private:
  nlohmann::ordered_json withCache(nlohmann::ordered_json wcJson) const;
};
