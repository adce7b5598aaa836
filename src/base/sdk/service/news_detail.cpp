#include "base/sdk/service/news_detail.h"

#include "base/sdk/service/wire_json.h"

nlohmann::ordered_json NewsDetail::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["id"] = id;
  json["title"] = title;
  json["thumbImageUrl"] = thumbImageUrl;
  json["lang"] = lang;
  json["submitDate"] = submitDate;
  json["category"] = category;
  json["content"] = content;
  json["pinned"] = pinned;
  return json;
}

NewsDetail NewsDetail::fromJson(const nlohmann::ordered_json& json) {
  wire_json::requireObject(json, "a news item");
  NewsDetail n;
  n.id = wire_json::integer(json, "id");
  n.title = wire_json::text(json, "title");
  n.thumbImageUrl = wire_json::text(json, "thumbImageUrl");
  n.lang = wire_json::text(json, "lang");
  n.submitDate = wire_json::integer(json, "submitDate");
  n.category = wire_json::text(json, "category");
  n.content = wire_json::text(json, "content");
  n.pinned = wire_json::integer(json, "pinned");
  return n;
}

nlohmann::ordered_json ResponseFetchNews::toJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& n : news) list.push_back(n.toJson());
  return {{"news", list}};
}

ResponseFetchNews ResponseFetchNews::fromJson(const nlohmann::ordered_json& json) {
  wire_json::requireObject(json, "the news reply");
  ResponseFetchNews reply;
  for (const auto& item : wire_json::array(json, "news")) reply.news.push_back(NewsDetail::fromJson(item));
  return reply;
}
