/*
 * Converts the account description and the user-info reply to and from JSON; decoding goes through
 * json_io, so a missing key or a wrong type ends in whatever json_io raises, and the reply's
 * decoder passes its "userInfo" member on to the account's decoder.
 */
#include "base/sdk/service/user_base_info.h"

#include <algorithm>

#include "base/sdk/core/json_io.h"

// A linear search over binds for the channel's integer index; with an empty list every channel
// counts as not bound.
bool UserBaseInfo::checkNotBound(TavChannel channel) const {
  return std::find(binds.begin(), binds.end(), static_cast<int>(channel)) == binds.end();
}

nlohmann::ordered_json UserBaseInfo::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["nickName"] = nickName;
  json["imgUrl"] = imgUrl;
  json["createTime"] = createTime;
  // An unset e-mail is written as an explicit null rather than left out, so the key is always
  // present in the output.
  json["email"] = email ? nlohmann::ordered_json(*email) : nlohmann::ordered_json(nullptr);
  json["binds"] = binds;
  return json;
}

UserBaseInfo UserBaseInfo::fromJson(const nlohmann::ordered_json& json) {
  json_io::requireObject(json, "userInfo");
  UserBaseInfo info;
  info.nickName = json_io::readText(json, "nickName");
  info.imgUrl = json_io::readText(json, "imgUrl");
  info.createTime = json_io::readInt(json, "createTime");
  info.email = json_io::readOptionalText(json, "email");
  // The "binds" key is required, and each element must convert through toInt32, which reports
  // errors under the name "binds".
  info.binds = json_io::toList<int>(json_io::required(json, "binds"), "binds",
                                    [](const json_io::Json& v) { return json_io::toInt32(v, "binds"); });
  return info;
}

nlohmann::ordered_json ResponseUserInfo::toJson() const {
  return {{"userInfo", userInfo.toJson()}};
}

ResponseUserInfo ResponseUserInfo::fromJson(const nlohmann::ordered_json& json) {
  json_io::requireObject(json, "the user-info reply");
  return {UserBaseInfo::fromJson(json_io::required(json, "userInfo"))};
}
