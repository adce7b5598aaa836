#include "capture_mask.h"

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/service/wire_mask.h"

namespace standin {

std::string capturedBody(std::string_view path, std::string_view body) {
  if (body.empty()) return {};
  try {
    return wire_mask::maskedBody(path, bounded_json::parseOrdered(body))
        .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  } catch (const DecodeError&) {
    return "(" + std::to_string(body.size()) + " bytes that are not JSON, not kept)";
  }
}

bool secretPart(std::string_view path, std::string_view name) {
  nlohmann::ordered_json probe = nlohmann::ordered_json::object();
  probe[std::string(name)] = "";
  // A sign-in's "data" is a secret only for some channels: as a part it always counts as one.
  return name == "data" ? path == "/login" : wire_mask::maskedBody(path, probe) != probe;
}

}  // namespace standin
