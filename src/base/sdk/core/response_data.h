// The result of one request to the online service. Failures are recorded here, never thrown.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

struct ResponseData {
  // None on success, else the failure text.
  std::optional<std::string> error;
  // The request path; set only when an error is recorded.
  std::optional<std::string> url;
  // The decoded reply; an empty object when the reply had no body or the request failed.
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  // The HTTP status of the reply; -1 when no reply arrived (no network, time-out) or the reply
  // could not be used. Callers that must tell "no answer" from "refused" read it.
  int status = -1;
  // How long the service asked to be left alone before the request is sent again (the Retry-After
  // of a refusal, as a 503 or a 429 carries it); zero when it asked nothing.
  std::chrono::milliseconds retryAfter{0};

  bool ok() const { return !error.has_value(); }
  // No reply arrived at all (refused connection, time-out, network down): the request layer's
  // failure text is then "null". A failure with status -1 and another text got a reply it could
  // not use (not JSON, nested too deeply, cut off).
  bool noReply() const { return status == -1 && error == "null"; }
};
