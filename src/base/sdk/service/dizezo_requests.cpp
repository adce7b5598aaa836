// The service client's request entry points over tav_requests.
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/tav_requests.h"

void Dizezo::request(const std::string& path, std::function<void(ResponseData)> callback,
                     std::optional<nlohmann::ordered_json> body, bool critical) {
  // A missing body is sent as an empty JSON object. The callback is moved into the wrapper, and an
  // empty callback drops the reply.
  tav_requests::appRequest(path, body.value_or(nlohmann::ordered_json::object()), critical,
                           [callback = std::move(callback)](ResponseData rd) {
                             if (callback) callback(std::move(rd));
                           });
}

QFuture<ResponseData> Dizezo::uploadFiles(const std::vector<std::string>& paths) {
  // The application key of the configured host is the only extra field sent with the files.
  return tav_requests::uploadRequest(paths, {{"appKey", config.appKey}});
}

void Dizezo::handleError(const std::string& path, const std::string& message, int status) {
  // With no requestError hook installed, the error is dropped without a trace.
  if (requestError) requestError(path, message, status);
}
