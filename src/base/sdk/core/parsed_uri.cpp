/*
 * Splits URI text in order: the fragment is dropped, then come the scheme and an authority after
 * "//" with user info, host and port, then the path and query. Last, it decodes the path segments
 * and query pairs. decode and encodeComponent are the percent-coding used on the way in and for
 * building values.
 */
#include "base/sdk/core/parsed_uri.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isSchemeChar(char c, bool first) {
  const auto u = static_cast<unsigned char>(c);
  if (std::isalpha(u)) return true;
  if (first) return false;
  return std::isdigit(u) || c == '+' || c == '-' || c == '.';
}

// The scheme's length when `text` starts with a valid "scheme:", else 0.
std::size_t schemeLength(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i;
    if (!isSchemeChar(c, i == 0)) return 0;
  }
  return 0;
}

}  // namespace

std::string ParsedUri::decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ParsedUri::encodeComponent(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High nibble, then low nibble: a space becomes "%20".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out;
}

const std::string* ParsedUri::param(const std::string& key) const {
  const auto it = queryParameters.find(key);
  return it == queryParameters.end() ? nullptr : &it->second;
}

ParsedUri ParsedUri::make(std::string_view text) {
  ParsedUri uri;
  std::string_view rest = text;

  // The fragment is not one of our fields; it only ends the query.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) rest = rest.substr(0, hash);

  if (const std::size_t n = schemeLength(rest); n > 0) {
    uri.scheme = lower(rest.substr(0, n));
    rest.remove_prefix(n + 1);
  }

  // Without "//", as in "mailto:x@y", the host stays empty and the rest is path.
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // npos means there is no '/' or '?', so the authority runs to the end.
    const std::size_t end = std::min(rest.find_first_of("/?"), rest.size());
    uri.authority = std::string(rest.substr(0, end));
    rest.remove_prefix(end);

    std::string_view hostPort = uri.authority;
    // The last '@' separates the user info, so an '@' inside the user info stays there.
    if (const auto at = hostPort.rfind('@'); at != std::string_view::npos) {
      uri.userInfo = std::string(hostPort.substr(0, at));
      hostPort.remove_prefix(at + 1);
    }
    // A colon inside brackets belongs to an IPv6 literal, not to the port.
    const auto bracket = hostPort.rfind(']');
    const auto colon = hostPort.rfind(':');
    // For example, "[::1]:8080" takes port 8080 and "[::1]" takes none; "host:" drops the colon
    // and keeps port 0.
    if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
      const std::string_view port = hostPort.substr(colon + 1);
      hostPort = hostPort.substr(0, colon);
      if (!port.empty()) {
        const auto [end2, error] = std::from_chars(port.data(), port.data() + port.size(), uri.port);
        // from_chars accepts a leading '-' for the signed port, so "-1" is caught here; overflow
        // and trailing text also throw.
        if (error != std::errc() || end2 != port.data() + port.size() || uri.port < 0) {
          throw UriFormatError("Invalid port: " + std::string(port));
        }
      }
    }
    // Decoded before lowering, with '+' kept literal.
    uri.host = lower(decode(hostPort, false));
  }

  const std::size_t q = rest.find('?');
  uri.path = std::string(rest.substr(0, q));
  if (q != std::string_view::npos) uri.query = std::string(rest.substr(q + 1));

  std::string_view path = uri.path;
  // "/a//b/" gives "a", "", "b", ""; an empty path or "/" gives none.
  if (path.starts_with('/')) path.remove_prefix(1);
  if (!path.empty()) {
    std::size_t start = 0;
    while (true) {
      const std::size_t slash = path.find('/', start);
      uri.pathSegments.push_back(decode(path.substr(start, slash - start), false));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
  }

  std::string_view query = uri.query;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // Empty pairs from "&&" or a trailing "&" are skipped; a key without '=' maps to "".
    if (!pair.empty()) {
      const std::size_t eq = pair.find('=');
      std::string key = decode(pair.substr(0, eq), true);
      std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1), true);
      uri.queryParameters[std::move(key)] = std::move(value);  // the last duplicate wins
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return uri;
}
