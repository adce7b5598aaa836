
/*
 * Gives each new page a key from one shared counter and turns navigation event types into their
 * text names.
 */
#include "ui/shell/page_navigation_data.h"
#include "ui/shell/page_navigation_event.h"

PageNavigationData PageNavigationData::make(std::string url) {
  static std::uint64_t next = 0;  // interface thread only
  // Pre-increment makes the first key 1, so no made page has the default key 0.
  return PageNavigationData{std::move(url), ++next};
}

std::string toString(PageNavigationEventType type) {
  switch (type) {
    case PageNavigationEventType::Init:
      return "PageNavigationEventType.Init";
    case PageNavigationEventType::Push:
      return "PageNavigationEventType.Push";
    case PageNavigationEventType::Pop:
      return "PageNavigationEventType.Pop";
    case PageNavigationEventType::PopToRoot:
      return "PageNavigationEventType.PopToRoot";
  }
  // Reached only by a value outside the four named ones, which then reads as Init.
  return "PageNavigationEventType.Init";
}
