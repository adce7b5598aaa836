// One news item of the home tab, and the reply of "/fetchNews".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct NewsDetail {
  std::int64_t id = 0;
  std::string title;
  std::string thumbImageUrl;  // address of a picture
  std::string lang;
  std::int64_t submitDate = 0;  // seconds since the Unix epoch
  std::string category;
  std::string content;  // markdown
  std::int64_t pinned = 0;

  nlohmann::ordered_json toJson() const;
  // Strict: every key required with its type. Throws DecodeError.
  static NewsDetail fromJson(const nlohmann::ordered_json& json);
};

struct ResponseFetchNews {
  std::vector<NewsDetail> news;  // in the order the service sent them

  nlohmann::ordered_json toJson() const;
  static ResponseFetchNews fromJson(const nlohmann::ordered_json& json);
};
