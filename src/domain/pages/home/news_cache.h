// The news of the home tab, kept for the whole process: a restart of the view tree keeps it, so
// the news are fetched once and again only when the user pulls the list or the languages change.
//
// Absent means "never fetched, or cleared since": the next home page to be built makes it empty and
// starts the one fetch. Interface thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/sdk/service/news_detail.h"

class NewsCache {
 public:
  using List = std::vector<NewsDetail>;

  // The items in the order the service sent them, or none while absent.
  static const std::optional<List>& news();
  // The cached item with this id, or nullptr (also while absent).
  static const NewsDetail* find(std::int64_t id);

  // A home page is being built. An absent cache becomes empty and the answer is true: the caller
  // starts the fetch. Otherwise nothing changes and no fetch is needed.
  static bool claimFetch();
  // A fetch ended: the cache holds the reply's items in order, or none when the request failed
  // (`items` empty). A cache cleared while the request ran stays absent, so the next home page
  // fetches in the language that is current by then.
  static void applyReply(const std::optional<List>& items);

  // A language changed: absent, so the next home page fetches in the new language.
  static void clear();
};
