/*
 * Keeps the news in one function-local static, so every caller shares a single optional list for
 * the process.
 */
#include "domain/pages/home/news_cache.h"

namespace {

std::optional<NewsCache::List>& cached() {
  static std::optional<NewsCache::List> news;
  return news;
}

}  // namespace

const std::optional<NewsCache::List>& NewsCache::news() {
  return cached();
}

const NewsDetail* NewsCache::find(std::int64_t id) {
  if (!cached()) return nullptr;
  for (const NewsDetail& item : *cached()) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

bool NewsCache::claimFetch() {
  if (cached()) return false;
  cached().emplace();
  return true;
}

void NewsCache::applyReply(const std::optional<List>& items) {
  // A cache cleared while the request ran ignores the late reply. A failed reply leaves the cache
  // empty but present, so claimFetch does not start another fetch.
  if (!cached()) return;
  cached()->clear();
  if (items) *cached() = *items;
}

void NewsCache::clear() {
  cached().reset();
}
