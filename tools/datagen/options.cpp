/*
 * Turns the command line into an Options value, starting from defaultOptions so an option left out
 * keeps its default. parseOptions walks argv once, and each branch reads the option's value
 * through the value and number helpers. It stops at the first error with a message in error.
 * Checks that span several options run only after the whole line has been read.
 */
#include "options.h"

#include <charconv>

#include "build_settings.h"

Options defaultOptions() {
  Options o;
  o.seed = static_cast<std::uint64_t>(build_settings::datasetSeed);
  o.clientVersion = std::string(build_settings::clientVersion);
  for (int l = 0; l < kLangCount; ++l) o.langs.push_back(l);
  return o;
}

std::string usage() {
  return "usage: datagen --out DIR [--size small|default|large] [--seed N] [--set bundle|stable|download]\n"
         "               [--bundle-version N] [--minor N] [--change K] [--major N] [--client-version T]\n"
         "               [--url BASE] [--langs chs,en,...] [--damage KIND] [--fixtures]\n"
         "               [--key-hex HEX --iv-hex HEX] [--user-fixture FILE] [--manifest FILE]\n"
         "               [--fuzz-seeds DIR] [--picture-sources DIR] [--report]\n";
}

namespace {

// Accepts only a whole string that is a base-10 integer fitting std::int64_t. "12x", an empty
// string and an out-of-range value all fail, because from_chars must reach end without an error.
bool toInt(const std::string& text, std::int64_t& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o = defaultOptions();
  bool haveOut = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Consumes the next argument by advancing the loop index, so the option's value is never read
    // again as an option. At the end of argv it fails with "<option> needs a value".
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      v = argv[++i];
      return true;
    };
    // Like value, but also requires an integer; the option name and the rejected text go into the
    // message.
    auto number = [&](std::int64_t& v) {
      std::string text;
      if (!value(text)) return false;
      if (!toInt(text, v)) {
        error = arg + " needs an integer, not " + text;
        return false;
      }
      return true;
    };
    std::string text;
    std::int64_t n = 0;
    if (arg == "--out") {
      if (!value(text)) return std::nullopt;
      o.out = text;
      haveOut = true;
    } else if (arg == "--size") {
      if (!value(text)) return std::nullopt;
      if (text == "small")
        o.size = SizeClass::Small;
      else if (text == "default")
        o.size = SizeClass::Default;
      else if (text == "large")
        o.size = SizeClass::Large;
      else {
        error = "unknown size " + text;
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      if (!number(n)) return std::nullopt;
      // The seed is read as a signed 64-bit number and then converted, so "-1" becomes 2^64 − 1.
      o.seed = static_cast<std::uint64_t>(n);
    } else if (arg == "--set") {
      if (!value(text)) return std::nullopt;
      if (text == "bundle")
        o.set = SetKind::Bundle;
      else if (text == "stable")
        o.set = SetKind::Stable;
      else if (text == "download")
        o.set = SetKind::Download;
      else {
        error = "unknown set " + text;
        return std::nullopt;
      }
    } else if (arg == "--bundle-version") {
      if (!number(n)) return std::nullopt;
      o.bundleVersion = static_cast<int>(n);
    } else if (arg == "--minor") {
      if (!number(n)) return std::nullopt;
      o.minor = static_cast<int>(n);
    } else if (arg == "--change") {
      if (!number(n)) return std::nullopt;
      o.change = static_cast<int>(n);
    } else if (arg == "--major") {
      if (!number(n)) return std::nullopt;
      o.major = static_cast<int>(n);
    } else if (arg == "--client-version") {
      if (!value(o.clientVersion)) return std::nullopt;
    } else if (arg == "--url") {
      if (!value(o.url)) return std::nullopt;
    } else if (arg == "--langs") {
      if (!value(text)) return std::nullopt;
      // The list replaces the default one instead of adding to it, and a repeated --langs keeps
      // only the last.
      o.langs.clear();
      std::size_t start = 0;
      // Splits at commas; the last piece runs to the end of text because a missing comma maps to
      // text.size(). For "en,chs" the pieces are "en" and "chs", after which start passes the end
      // and the loop stops.
      while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string code = text.substr(start, comma - start);
        const int lang = langFromCode(code);
        if (lang < 0) {
          error = "unknown language " + code;
          return std::nullopt;
        }
        o.langs.push_back(lang);
        start = comma + 1;
      }
      // Sorted and deduplicated by index, so "en,en" gives one entry and the order of the codes on
      // the line does not matter.
      std::sort(o.langs.begin(), o.langs.end());
      o.langs.erase(std::unique(o.langs.begin(), o.langs.end()), o.langs.end());
    } else if (arg == "--damage") {
      if (!value(o.damage)) return std::nullopt;
      bool known = false;
      // The kind must match one entry of kDamageKinds exactly.
      for (const char* k : kDamageKinds) known = known || o.damage == k;
      if (!known) {
        error = "unknown damage kind " + o.damage;
        return std::nullopt;
      }
    } else if (arg == "--fixtures") {
      o.fixtures = true;
    } else if (arg == "--key-hex") {
      if (!value(o.keyHex)) return std::nullopt;
    } else if (arg == "--iv-hex") {
      if (!value(o.ivHex)) return std::nullopt;
    } else if (arg == "--user-fixture") {
      if (!value(o.userFixture)) return std::nullopt;
    } else if (arg == "--manifest") {
      if (!value(o.manifest)) return std::nullopt;
    } else if (arg == "--fuzz-seeds") {
      if (!value(o.fuzzSeeds)) return std::nullopt;
    } else if (arg == "--picture-sources") {
      if (!value(o.pictureSources)) return std::nullopt;
    } else if (arg == "--report") {
      o.report = true;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // The rules across options are checked here, after the loop, so they hold whatever order the
  // options came in.
  if (!haveOut) {
    error = "--out is required";
    return std::nullopt;
  }
  // Both hex values or neither; one given alone is rejected.
  if (o.keyHex.empty() != o.ivHex.empty()) {
    error = "--key-hex and --iv-hex go together";
    return std::nullopt;
  }
  // On a bundle set only the "unsafe" kind is accepted; every other damage kind needs --set stable
  // or download.
  if (!o.damage.empty() && o.damage != "unsafe" && o.set == SetKind::Bundle) {
    error = "--damage " + o.damage + " applies to a stable or download set";
    return std::nullopt;
  }
  return o;
}
