// A saved build, as far as the user data holds it: the service's bookkeeping members. The build
// record with its gear slots and share code extends this same class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class UserBuild {
 public:
  std::int64_t id = 0;
  nlohmann::ordered_json userID;
  nlohmann::ordered_json createTime;
  nlohmann::ordered_json lastModifiedTime;
  // Orders the saved builds, ascending.
  std::int64_t sortID = 0;
  std::string name;
  std::string detail;
  std::int64_t iconId = 0;
  std::int64_t colorId = 0;

  virtual ~UserBuild() = default;

  // Decodes one element of a sync reply's build list. None means the build's share code cannot be
  // decoded (it was written by a newer program); a malformed element throws DecodeError.
  using Decoder = std::function<std::shared_ptr<UserBuild>(const nlohmann::ordered_json&)>;
  static std::shared_ptr<UserBuild> fromJson(const nlohmann::ordered_json& json);
  // Replaces the decoder; an empty one restores readMembers.
  static void setDecoder(Decoder decoder);

  // Reads the bookkeeping members: "id", "sortId" (required integers), "userId", "createTime",
  // "lastModifiedTime" (as they are), "name", "detail" (texts), "iconId", "colorId" (integers,
  // 0 when absent).
  void readMembers(const nlohmann::ordered_json& json);

 private:
  static inline Decoder decoder_;
};
