#include "base/sdk/service/user_base_info.h"

#include <algorithm>

#include "base/sdk/service/wire_json.h"

bool UserBaseInfo::checkNotBound(TavChannel channel) const {
  return std::find(binds.begin(), binds.end(), static_cast<int>(channel)) == binds.end();
}

nlohmann::ordered_json UserBaseInfo::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["nickName"] = nickName;
  json["imgUrl"] = imgUrl;
  json["createTime"] = createTime;
  json["email"] = email ? nlohmann::ordered_json(*email) : nlohmann::ordered_json(nullptr);
  json["binds"] = binds;
  return json;
}

UserBaseInfo UserBaseInfo::fromJson(const nlohmann::ordered_json& json) {
  wire_json::requireObject(json, "userInfo");
  UserBaseInfo info;
  info.nickName = wire_json::text(json, "nickName");
  info.imgUrl = wire_json::text(json, "imgUrl");
  info.createTime = wire_json::integer(json, "createTime");
  info.email = wire_json::optionalText(json, "email");
  info.binds = wire_json::integerList(json, "binds");
  return info;
}

nlohmann::ordered_json ResponseUserInfo::toJson() const {
  return {{"userInfo", userInfo.toJson()}};
}

ResponseUserInfo ResponseUserInfo::fromJson(const nlohmann::ordered_json& json) {
  wire_json::requireObject(json, "the user-info reply");
  return {UserBaseInfo::fromJson(wire_json::member(json, "userInfo"))};
}
