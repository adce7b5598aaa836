// Dizezo's part in the data-file update: asking the data service for the newest file list.
#include <exception>
#include <optional>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/response_fetch_data_files.h"
#include "base/sdk/service/completion.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"

QFuture<std::optional<ResponseFetchDataFiles>> Dizezo::fetchConfigs() {
  nlohmann::ordered_json tags = nlohmann::ordered_json::array();
  for (const auto& tag : config.tags) tags.push_back(tag);
  // The files of every language the program shows are listed.
  tags.push_back(dataLang);
  tags.push_back(secondDataLang);
  tags.push_back(appLang);
  const nlohmann::ordered_json body = {{"majorVersion", config.majorVersion}, {"tags", tags}};

  Completion<std::optional<ResponseFetchDataFiles>> done;
  tav_requests::apiRequest("/fetchDataFiles", false, body, [done](ResponseData rd) {
    // A failure has been reported by the request layer; nothing changes.
    if (!rd.ok()) return done.finish(std::nullopt);
    std::optional<ResponseFetchDataFiles> list;
    try {
      list = ResponseFetchDataFiles::fromJson(rd.data);
    } catch (...) {
      return done.fail(std::current_exception());
    }
    ConfigManager::updateDataVersion(*list, [done, list](const std::exception_ptr& error) {
      if (error) return done.fail(error);
      done.finish(list);
    });
  });
  return done.future();
}
