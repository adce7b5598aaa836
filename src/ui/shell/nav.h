// The one entry every view uses to go somewhere: an app:// address names the area of the window
// (host) and the page inside it (path and query).
//
// Hosts: "drawer" opens the main drawer, "enddrawer" the end drawer, "sub" raises the sub-page
// layer, "root" does nothing more, "home", "build", "wiki" and "me" select main tab 0–3; then the
// page stack of the host's name receives the address as a push, at once when it exists, else
// right after the frame in which it is first built. An app:// address without a host ("app://")
// opens the sub-page layer on the unknown-address page, so the user learns it leads nowhere; any
// other host navigates nowhere.
#pragma once

#include <QtCore/QString>

#include <string>
#include <vector>

#include "ui/shell/page_navigation_event.h"

class Nav {
 public:
  // Clears the keyboard focus, records an end-drawer address in the wiki history, then
  // navigatePages with one push of the address.
  static void navigate(const std::string& url);
  static void navigate(const QString& url) { navigate(url.toStdString()); }
  // Opens the host's area and hands the events to the page-stack registry.
  static void navigatePages(const std::string& host, const std::vector<PageNavigationEvent>& events);
};
