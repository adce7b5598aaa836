// Every exchange with the online service: JSON POSTs to the account host and the
// application-data host, and the multipart upload of log files.
//
// All calls start and complete on the interface thread; requests run concurrently and complete
// in any order. Failures are recorded in the ResponseData (with the pause a refusal asks for, its
// Retry-After), logged and passed to the request-error hook; nothing is thrown. Only the service's
// refusal (401) of the sign-in a request carried signs the user out, whatever the request, the
// host or the path: no reply, a server error and every other refusal keep the sign-in.
//
// Every exchange, the uploads too, follows the stall limit of StallWatch: one that makes no
// progress for 30 s is given up and fails as no reply; one that keeps moving is kept.
#pragma once

#include <QtCore/QFuture>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/response_data.h"
#include "base/sdk/service/wire_mask.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace tav_requests {

using Json = nlohmann::ordered_json;
using ResponseHandler = std::function<void(ResponseData)>;

// What stands in the log for passwords, tokens and authorisation codes.
inline constexpr std::string_view kMask = wire_mask::kMask;

// The shared HTTP client of the JSON requests, created on first use.
QNetworkAccessManager& httpClient();
// Drops every request and upload in flight (their handlers are never called, their futures never
// finish) and stops the clients' threads; the next request creates a new client. Listed with
// ThreadStop at the first request, so the program's end calls it.
void shutdown();

// POST to the account host. `auth` adds the "token" and "userid" headers.
QFuture<ResponseData> apiRequest(const std::string& path, bool auth = false, Json body = Json::object());
// POST to the application-data host, always signed in. The other failures of a `critical` request
// (a debounced save) than a refused sign-in are left to the caller, without the error hook.
QFuture<ResponseData> appRequest(const std::string& path, Json body, bool critical = false);
// Multipart upload of files (each a "files[]" part) and text fields to the account host, carrying
// the sign-in while there is one. Its failures reach the caller alone, not the error hook.
QFuture<ResponseData> uploadRequest(const std::vector<std::string>& paths,
                                    const std::vector<std::pair<std::string, std::string>>& fields);

// The same requests, completing through a callback that is called exactly once.
void apiRequest(const std::string& path, bool auth, Json body, ResponseHandler done);
void appRequest(const std::string& path, Json body, bool critical, ResponseHandler done);

// The pause a refusal asks for before the request is sent again: its Retry-After, in seconds or as
// an HTTP date; zero when it has none that reads.
std::chrono::milliseconds retryAfterOf(const QNetworkReply& reply);

// The body as logged, through the masks of wire_mask::maskedBody.
std::string maskedBody(std::string_view path, const Json& body);

}  // namespace tav_requests
