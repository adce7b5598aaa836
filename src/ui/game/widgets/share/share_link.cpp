/*
 * Builds a build's share link on the share site from the interface language and the build's code,
 * then percent-encodes it whole. fromUrl reads a build back from the "code" query value of scanned
 * text.
 */
#include "ui/game/widgets/share/share_link.h"

#include <build_settings.h>

#include "base/sdk/core/parsed_uri.h"
#include "base/sdk/service/dizezo.h"

namespace {

// Characters a full-URI encoding leaves as they are: unreserved, reserved and "#".
bool keptInUri(unsigned char c) {
  // ASCII letters and digits only; any other byte is checked against the punctuation list.
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("-_.!~*'();/?:@&=+$,#").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// Works byte by byte, so each byte of a multi-byte UTF-8 character is escaped alone: "é" becomes
// "%C3%A9", a space becomes "%20", and "%" itself becomes "%25".
std::string ShareLink::encodeFullUri(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (keptInUri(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string ShareLink::generateShareUrl(const UserBuild& build) {
  const std::string link = std::string(build_settings::shareSiteBase) + "/build/?lang=" + Dizezo::appLang +
                           "&code=" + build.encode(Dizezo::ptid);
  const std::string encoded = encodeFullUri(link);
  Dizezo::log().fine("share url: " + encoded);
  return encoded;
}

ShareCodeResult ShareLink::fromUrl(std::string_view text) {
  try {
    const ParsedUri uri = ParsedUri::make(text);
    const std::string* code = uri.param("code");
    // A default ShareCodeResult is the failure result, both here and for text that does not parse
    // as a URI.
    if (code == nullptr) return ShareCodeResult{};
    return UserBuild::decode(*code, true);
  } catch (const UriFormatError&) {
    return ShareCodeResult{};
  }
}
