/*
 * Maps the sign-in reply to and from a JSON object holding only "uuid".
 */
#include "base/sdk/service/response_login.h"

#include "base/sdk/core/json_io.h"

nlohmann::ordered_json ResponseLogin::toJson() const {
  return {{"uuid", uuid}};
}

ResponseLogin ResponseLogin::fromJson(const nlohmann::ordered_json& json) {
  json_io::requireObject(json, "the sign-in reply");
  return {json_io::readText(json, "uuid")};
}
