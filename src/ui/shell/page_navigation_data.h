// One page of a page stack: its URL and the key its view is built under.
#pragma once

#include <cstdint>
#include <string>

struct PageNavigationData {
  std::string url;
  // Made for this page alone: the page's view lives under it while the page moves inside the
  // stack, so its state survives.
  std::uint64_t key = 0;

  // A new page for `url` with a fresh key.
  static PageNavigationData make(std::string url);
  // "PageNavigationData: [" + url + "]".
  std::string toString() const { return "PageNavigationData: [" + url + "]"; }
};
