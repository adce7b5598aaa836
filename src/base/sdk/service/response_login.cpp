#include "base/sdk/service/response_login.h"

#include "base/sdk/service/wire_json.h"

nlohmann::ordered_json ResponseLogin::toJson() const {
  return {{"uuid", uuid}};
}

ResponseLogin ResponseLogin::fromJson(const nlohmann::ordered_json& json) {
  wire_json::requireObject(json, "the sign-in reply");
  return {wire_json::text(json, "uuid")};
}
