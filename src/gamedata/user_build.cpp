#include "gamedata/user_build.h"

#include "buildsim/json_io.h"

namespace {
using Json = nlohmann::ordered_json;
}  // namespace

std::shared_ptr<UserBuild> UserBuild::fromJson(const Json& json) {
  if (decoder_) return decoder_(json);
  auto build = std::make_shared<UserBuild>();
  build->readMembers(json);
  return build;
}

void UserBuild::setDecoder(Decoder decoder) {
  decoder_ = std::move(decoder);
}

void UserBuild::readMembers(const Json& json) {
  using namespace json_io;
  requireObject(json, "build");
  id = readInt(json, "id");
  userID = json.value("userId", Json());
  createTime = json.value("createTime", Json());
  lastModifiedTime = json.value("lastModifiedTime", Json());
  sortID = readInt(json, "sortId");
  name = readOptionalText(json, "name").value_or("");
  detail = readOptionalText(json, "detail").value_or("");
  iconId = readIntOr(json, "iconId", 0);
  colorId = readIntOr(json, "colorId", 0);
}
