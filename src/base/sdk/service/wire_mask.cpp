#include "base/sdk/service/wire_mask.h"

#include <strings.h>

#include <string>

namespace wire_mask {
namespace {

using Json = nlohmann::ordered_json;

void maskInPlace(Json& value) {
  if (value.is_object()) {
    for (auto& [key, v] : value.items()) {
      if (key == "pass" || key == "oldPass" || key == "newPass") {
        v = std::string(kMask);
      } else {
        maskInPlace(v);
      }
    }
  } else if (value.is_array()) {
    for (auto& v : value) maskInPlace(v);
  }
}

}  // namespace

Json maskedBody(std::string_view path, Json body) {
  maskInPlace(body);
  // A sign-in's "data" is the e-mail address on the e-mail channel; on any other channel (and when
  // the channel cannot be read) it is an external authorisation code: a credential too.
  if (path == "/login" && body.is_object() && body.value("channel", Json()) != Json(1) &&
      body.contains("data")) {
    body["data"] = std::string(kMask);
  }
  return body;
}

bool isSecretHeader(std::string_view name) {
  return name.size() == 5 && ::strncasecmp(name.data(), "token", 5) == 0;
}

}  // namespace wire_mask
