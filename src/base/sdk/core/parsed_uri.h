// An app:// address split into its parts, by the generic URI rules (RFC 3986).
//
// The query is read as form-encoded pairs with our own decoding: "+" is a space, percent
// escapes are decoded as UTF-8 (an escape that is not two hex digits stays as written), and
// when a key occurs more than once the last value counts.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Thrown for text that cannot be a URI (a port that is not a number).
class UriFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ParsedUri {
 public:
  std::string scheme;     // lower case; "app" for internal links
  std::string host;       // lower case; the area and the page stack's name
  std::string path;       // as written, with its leading "/"
  std::int64_t port = 0;  // 0 when none is given
  std::string query;      // without "?"; "" when none
  std::string authority;  // user info, host and port as written
  std::string userInfo;   // "" when none
  std::map<std::string, std::string> queryParameters;
  // The decoded segments of the path; a leading "/" opens no empty segment, so "/" has none.
  std::vector<std::string> pathSegments;

  // Throws UriFormatError for a port that is not a decimal number.
  static ParsedUri make(std::string_view text);

  // The value of a query key, or nullptr.
  const std::string* param(const std::string& key) const;
  bool hasParam(const std::string& key) const { return queryParameters.count(key) != 0; }

  // Percent-decoding (and "+" as space when `plusIsSpace`); invalid escapes stay as written.
  static std::string decode(std::string_view text, bool plusIsSpace);
  // The text as one query value or path segment: every byte but the unreserved ones (letters,
  // digits, "-", ".", "_", "~") as a percent escape, so "&", "=", "+", "#" and non-ASCII text
  // come back unchanged through `make`.
  static std::string encodeComponent(std::string_view text);
};
