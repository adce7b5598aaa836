// The share link of a build: a web link to the share site whose query holds the build's share
// code, "<site>/build/?lang=<interface language>&code=<code>".
//
// The site's address is a build setting (config/settings.json "shareSiteBase"); only the path and
// the query keys are fixed here. The link is what the build card's QR code holds and what the
// picture import reads back.
#pragma once

#include <string>
#include <string_view>

#include "domain/gamedata/user_build.h"

class ShareLink {
 public:
  // The link of the build, its code written with the signed-in user as author (0 when signed
  // out) and the misc section; logged at level fine.
  static std::string generateShareUrl(const UserBuild& build);
  // The build of the link's "code" query value, read as an import. Text that is no URL, or a URL
  // without a code, is status -1.
  static ShareCodeResult fromUrl(std::string_view text);

  // Percent-encodes (UTF-8) every character outside the URI character set; reserved characters
  // such as "/", "?", "&" and "=" stay, so a whole link keeps its parts.
  static std::string encodeFullUri(std::string_view text);
};
