// Where a link tapped in a news article goes. Articles come from the service, so only web
// addresses leave the program and only its own scheme navigates inside it; anything else (mail
// links, scripts, files) does nothing.
#pragma once

#include <string_view>

enum class NewsLinkKind {
  none,  // nothing happens
  web,   // http or https: opened in the browser
  app,   // the program's own app: addresses
};

// By the link's scheme, ignoring case and surrounding white space.
NewsLinkKind classifyNewsLink(std::string_view target);
