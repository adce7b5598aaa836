/*
 * Converts news items and the "/fetchNews" reply to and from ordered JSON. Decoding goes through
 * json_io's required-key readers, so one malformed item fails the whole reply.
 */
#include "base/sdk/service/news_detail.h"

#include "base/sdk/core/json_io.h"

nlohmann::ordered_json NewsDetail::toJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  json["id"] = id;
  json["title"] = title;
  json["thumbImageUrl"] = thumbImageUrl;
  json["lang"] = lang;
  json["submitDate"] = submitDate;
  json["category"] = category;
  json["content"] = content;
  // pinned goes out as an integer, matching readInt on the way back, so a round trip keeps it.
  json["pinned"] = pinned;
  return json;
}

NewsDetail NewsDetail::fromJson(const nlohmann::ordered_json& json) {
  json_io::requireObject(json, "a news item");
  NewsDetail n;
  n.id = json_io::readInt(json, "id");
  n.title = json_io::readText(json, "title");
  n.thumbImageUrl = json_io::readText(json, "thumbImageUrl");
  n.lang = json_io::readText(json, "lang");
  n.submitDate = json_io::readInt(json, "submitDate");
  n.category = json_io::readText(json, "category");
  n.content = json_io::readText(json, "content");
  n.pinned = json_io::readInt(json, "pinned");
  return n;
}

nlohmann::ordered_json ResponseFetchNews::toJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& n : news) list.push_back(n.toJson());
  // Wraps the list as {"news": [...]}, the shape fromJson expects.
  return {{"news", list}};
}

ResponseFetchNews ResponseFetchNews::fromJson(const nlohmann::ordered_json& json) {
  json_io::requireObject(json, "the news reply");
  ResponseFetchNews reply;
  // Items keep the array's order. A throw from any item propagates, so no partial reply is
  // returned.
  for (const auto& item : json_io::readArray(json, "news")) reply.news.push_back(NewsDetail::fromJson(item));
  return reply;
}
