/*
 * Classifies a news link by its scheme. Leading white space is skipped, and the text before the
 * first colon is lowercased and compared.
 */
#include "domain/pages/home/news_links.h"

#include <algorithm>
#include <cctype>
#include <string>

NewsLinkKind classifyNewsLink(std::string_view target) {
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!target.empty() && space(target.front())) target.remove_prefix(1);
  const std::size_t colon = target.find(':');
  // Without a colon there is no scheme, as with a relative path, so nothing happens.
  if (colon == std::string_view::npos) return NewsLinkKind::none;
  std::string scheme(target.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme == "http" || scheme == "https") return NewsLinkKind::web;
  if (scheme == "app") return NewsLinkKind::app;
  // Any other scheme, such as mailto or javascript, does nothing.
  return NewsLinkKind::none;
}
