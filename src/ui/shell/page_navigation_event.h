// One queued navigation step for a page stack.
#pragma once

#include <string>

enum class PageNavigationEventType { Init = 0, Push = 1, Pop = 2, PopToRoot = 3 };

// "PageNavigationEventType." followed by the value's name.
std::string toString(PageNavigationEventType type);

struct PageNavigationEvent {
  PageNavigationEventType type = PageNavigationEventType::Init;
  std::string url;  // read by Push
  // Always false when made by URL navigation; nothing reads it.
  bool flag = false;

  // The type's text form, " ", url.
  std::string toString() const { return ::toString(type) + " " + url; }
};
