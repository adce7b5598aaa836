/*
 * Parses the line-based asset manifest into rows and error messages. parseAssetManifest reads each
 * non-comment line as a writer word and a name, and for kit rows also a kind, a WxH size and
 * key=value parameters; readAssetManifest only loads a file and hands its text over. AssetRow's
 * accessors read parameters when asked, so a bad number or slice shows up at use, not while
 * parsing.
 */
#include "asset_manifest.h"

#include <charconv>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Rejects empty and absolute names and any "..", even inside a word such as "a..b", then allows
// only ASCII letters, digits and "_./-".
bool safeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '.' || c == '/' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool parseInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Succeeds only when the whole text is one decimal integer: "12" and "-3" pass, while "12px", ""
  // and "+3" fail.
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string AssetRow::fileName() const {
  // The name must be longer than the ending itself, so a bare ".jpg" becomes ".jpg.png".
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0) return name;
  return name + ".png";
}

std::optional<std::string> AssetRow::param(const std::string& key) const {
  auto it = params.find(key);
  if (it == params.end()) return std::nullopt;
  return it->second;
}

int AssetRow::intParam(const std::string& key, int fallback) const {
  int v = fallback;
  if (auto p = param(key)) {
    // from_chars has already stored the leading digits of text such as "8x" in v, so a failed
    // parse returns the fallback explicitly rather than 8.
    if (!parseInt(*p, v)) return fallback;
  }
  return v;
}

std::optional<std::vector<int>> AssetRow::slice() const {
  auto p = param("slice");
  if (!p) return std::nullopt;
  std::vector<int> values;
  std::stringstream in(*p);
  std::string part;
  // Splits on commas: "4,8,60,24" gives four values, while an empty or non-numeric part such as
  // "4,,8,8" rejects the whole slice.
  while (std::getline(in, part, ',')) {
    int v;
    if (!parseInt(part, v)) return std::nullopt;
    values.push_back(v);
  }
  if (values.size() != 4) return std::nullopt;
  return values;
}

AssetManifest parseAssetManifest(const std::string& text) {
  AssetManifest m;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Every physical line is counted, blank and comment lines included, so error numbers match the
    // file.
    ++number;
    // Comments are whole lines: "#" inside a row is a colour.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string writer;
    if (!(words >> writer)) continue;
    auto error = [&](const std::string& what) {
      m.errors.push_back("line " + std::to_string(number) + ": " + what);
    };
    AssetRow row;
    row.line = number;
    if (writer == "kit")
      row.writer = AssetRow::Writer::kit;
    else if (writer == "data")
      row.writer = AssetRow::Writer::data;
    else {
      error("unknown writer " + writer);
      continue;
    }
    if (!(words >> row.name) || !safeName(row.name)) {
      error("bad or missing name");
      continue;
    }
    // Duplicates are compared by file name and only reported: the row is still kept.
    if (!seen.insert(row.fileName()).second) error("listed twice: " + row.name);
    if (row.writer == AssetRow::Writer::kit) {
      std::string size;
      if (!(words >> row.kind >> size)) {
        error("kit row without kind and size: " + row.name);
        continue;
      }
      const auto x = size.find('x');
      if (x == std::string::npos || !parseInt(size.substr(0, x), row.width) ||
          !parseInt(size.substr(x + 1), row.height) || row.width <= 0 || row.height <= 0) {
        error("bad size " + size + ": " + row.name);
        continue;
      }
      std::string kv;
      while (words >> kv) {
        const auto eq = kv.find('=');
        // A word without '=' is reported and skipped, and parsing continues; a repeated key keeps
        // its last value.
        if (eq == std::string::npos) {
          error("parameter without value: " + kv);
          continue;
        }
        row.params[kv.substr(0, eq)] = kv.substr(eq + 1);
      }
    }
    m.rows.push_back(std::move(row));
  }
  return m;
}

AssetManifest readAssetManifest(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    AssetManifest m;
    m.errors.push_back("cannot read " + path);
    return m;
  }
  std::stringstream buffer;
  buffer << file.rdbuf();
  return parseAssetManifest(buffer.str());
}
