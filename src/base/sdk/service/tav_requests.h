// Every exchange with the online service: JSON POSTs to the account host and the
// application-data host, and the multipart upload of log files.
//
// All calls start and complete on the interface thread; requests run concurrently and complete
// in any order. Failures are recorded in the ResponseData, logged, passed to the request-error
// hook and may sign the user out; nothing is thrown.
//
// A JSON request whose exchange makes no progress for kStallLimit (no connection, no byte of its
// body taken, no byte of its reply arrived) is given up and fails as no reply, so that nothing
// waits for ever on a service that took the request and went silent; one that keeps moving,
// however slowly, is kept.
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
class Scheduler;

namespace tav_requests {

using Json = nlohmann::ordered_json;
using ResponseHandler = std::function<void(ResponseData)>;

// How long a JSON request may go without progress before it counts as no reply.
inline constexpr std::chrono::milliseconds kStallLimit{30000};
// The timers of the stall limit; by default the event loop's (null restores that). The program
// gives it its one scheduler, tests a manual clock.
void setScheduler(std::shared_ptr<Scheduler> scheduler);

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
// POST to the application-data host, always signed in. A `critical` request (a debounced save)
// signs out only on a refused sign-in (401); its other failures are left to the caller, without the
// error hook.
QFuture<ResponseData> appRequest(const std::string& path, Json body, bool critical = false);
// Multipart upload of files (each a "files[]" part) and text fields to the account host.
QFuture<ResponseData> uploadRequest(const std::vector<std::string>& paths,
                                    const std::vector<std::pair<std::string, std::string>>& fields);

// The same requests, completing through a callback that is called exactly once.
void apiRequest(const std::string& path, bool auth, Json body, ResponseHandler done);
void appRequest(const std::string& path, Json body, bool critical, ResponseHandler done);

// The body as logged, through the masks of wire_mask::maskedBody.
std::string maskedBody(std::string_view path, const Json& body);

}  // namespace tav_requests
