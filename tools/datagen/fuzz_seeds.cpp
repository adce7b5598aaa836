/*
 * Builds the fuzz seed corpus from the generated tables, the localisation tables, a zip archive,
 * and the world's user and preset JSON. Every seed goes through one local lambda, so the output
 * follows the order of the blocks below. The helpers trim tables to a few rows (cut), put a mode
 * byte in front of a body (withMode), and convert between byte vectors, spans and strings for the
 * container writer and gzip. Each reader of a multi-reader target gets its own mode byte; for
 * example, the five service replies use modes 0 to 4.
 */
#include "fuzz_seeds.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/sdk/core/gzip.h"
#include "base/sdk/formats/container_writer.h"
#include "presets.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Puts one byte holding mode in front of the body; for example, withMode(2, "{}") gives the bytes
// 0x02 '{' '}'. Modes here only run from 0 to 4, so the char conversion keeps the value.
std::string withMode(int mode, const std::string& body) {
  return std::string(1, static_cast<char>(mode)) + body;
}

// Copies the bytes into the string one for one, so binary output from gzip or the container writer
// can hold zero bytes and any other byte value.
std::string asText(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

// A view over the string's own storage, with no copy. It is only valid while the string lives,
// which is why each use passes it straight into the writer or gzip call.
std::span<const std::uint8_t> asBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The table with at most `rows` rows; `keep` picks which, in order.
template <class Keep>
Table cut(const Table& t, std::size_t rows, Keep keep) {
  // Keeps the name and columns and starts with no rows, so a cut table still has its columns even
  // when no row passes keep.
  Table out{t.name, t.columns, {}};
  for (const auto& row : t.rows) {
    // The size test runs before keep, so keep is not called once the limit is reached. rows == 0
    // gives an empty table.
    if (out.rows.size() == rows) break;
    if (keep(row)) out.rows.push_back(row);
  }
  return out;
}

Table cut(const Table& t, std::size_t rows) {
  return cut(t, rows, [](const auto&) { return true; });
}

// True when any string cell contains '<'. Cells of other types never count.
bool hasTag(const std::vector<Cell>& row) {
  return std::any_of(row.begin(), row.end(), [](const Cell& c) {
    const auto* text = std::get_if<std::string>(&c);
    return text && text->find('<') != std::string::npos;
  });
}

}  // namespace

std::vector<FuzzSeed> buildFuzzSeeds(const World& w, const std::vector<Table>& tables,
                                     const std::vector<Table>& i18n, const std::string& zipArchive) {
  std::vector<FuzzSeed> out;
  // Appends in call order; target is the fuzz target the seed belongs to.
  auto add = [&](const char* target, std::string name, std::string bytes) {
    out.push_back({target, std::move(name), std::move(bytes)});
  };

  // Tables: the first few, and the first that has list and real-number columns.
  std::vector<Table> small;
  // Takes up to three tables, each cut to four rows. With fewer than three tables, all of them are
  // taken.
  for (std::size_t i = 0; i < tables.size() && small.size() < 3; ++i) small.push_back(cut(tables[i], 4));
  for (const auto& t : tables) {
    const bool lists = std::any_of(t.columns.begin(), t.columns.end(), [](const Column& c) {
      return c.type == ColType::IntList || c.type == ColType::StrList || c.type == ColType::DoubleList;
    });
    // The first table with any list column is taken once more. It may be one of the first three,
    // in which case two seeds share a name.
    if (lists) {
      small.push_back(cut(t, 4));
      break;
    }
  }
  for (const auto& t : small) add("td_table", t.name + ".td", t.tdText());

  // Containers: inner records of every kind of payload, and one whole container.
  const std::string list = "a/b.bd\nc#i18n_ui.bd\n";
  // The first trimmed table's text is the .td record payload and, further down, the input of the
  // first gzip seed.
  const std::string td = small.front().tdText();
  const std::pair<const char*, std::string> records[] = {{".td", td},
                                                         {".list", list},
                                                         {".ht", "-- notes\nlocal v = 1\n"},
                                                         {".zip", zipArchive},
                                                         {".png", "\x89PNG"}};
  // Each payload is wrapped as one inner record under its tag and seeded with mode 1. The .png
  // payload is only a four-byte header, not a whole image.
  for (const auto& [tag, payload] : records) {
    add("container", std::string("record") + tag,
        withMode(1, asText(ContainerWriter::innerRecord(tag, asBytes(payload)))));
  }
  // Mode 0 seeds a whole container around the list text, as opposed to the bare inner records of
  // mode 1.
  add("container", "whole.list",
      withMode(0, asText(ContainerWriter::write(".list", std::string_view(list)))));

  add("gzip", "table.gz", asText(gzipCompress(asBytes(td), 0)));
  // A gzip stream made from zero input bytes, the empty-payload edge case.
  add("gzip", "empty.gz", asText(gzipCompress({}, 0)));

  // Localisation: a data table's rows with reference tags first, then a few without.
  for (const auto& t : i18n) {
    // rfind(prefix, 0) is a prefix test. Only tables whose names start with chs# are used, and a
    // table whose name contains i18n_ui is skipped.
    if (t.name.rfind("chs#", 0) != 0 || t.name.find("i18n_ui") != std::string::npos) continue;
    // Up to 24 rows with a tag come first, then up to 8 rows without one are appended. For
    // example, a table with 30 tagged and 50 plain rows yields 24 + 8 = 32 rows.
    Table tagged = cut(t, 24, hasTag);
    const Table plain = cut(t, 8, [](const auto& row) { return !hasTag(row); });
    tagged.rows.insert(tagged.rows.end(), plain.rows.begin(), plain.rows.end());
    if (tagged.rows.empty()) continue;
    add("localisation", t.name + ".td", withMode(0, tagged.tdText()));
    // Stops after the first seed over 4096 bytes, or the first whose leading row has a tag. Tagged
    // rows come first, so any table with a tagged row ends the loop.
    if (out.back().bytes.size() > 4096 || hasTag(tagged.rows.front())) break;
  }
  add("localisation", "text", withMode(1, "委托<REF a>讨伐<EMID EM0001_00 LE>与<LOC c>。<b>粗</b>"));

  // Format i is seeded with mode i, so the array needs at least four entries.
  const char* formats[] = {"%d件", "%d个%s", "%s与%5.2f%%，%+i", "%-8x|%o|%c|%e|%g|%s%s%d"};
  for (int mode = 0; mode < 4; ++mode)
    add("printf_format", "format" + std::to_string(mode), withMode(mode, formats[mode]));

  // The version file of a download set, and the names of a bundle list.
  ordered_json version;
  // ordered_json keeps keys in insertion order, so the dumped text has a fixed layout.
  version["url"] = "http://127.0.0.1:47800/data/";
  version["majorVersion"] = 12;
  version["clientVersion"] = "1.4.2";
  version["files"] = ordered_json::array();
  // One entry for each of the first three tables, with fixed hash strings; fewer tables give fewer
  // entries.
  for (std::size_t i = 0; i < 3 && i < tables.size(); ++i) {
    version["files"].push_back({{"originFile", tables[i].name + ".bd"},
                                {"saltedFile", tables[i].name + "-0123456789abcdef0123456789abcdef.bd"},
                                {"md5", "0123456789abcdef0123456789abcdef"},
                                {"minorVersion", 8}});
  }
  // The same document is seeded again below as the data-files service reply, under mode 4.
  add("version_file", "version", withMode(0, version.dump()));
  std::string names;
  // The bundle list holds, one name per line, the first four table names, then every chs#, cht# or
  // en# localisation table, then one fixed extra path.
  for (std::size_t i = 0; i < 4 && i < tables.size(); ++i) names += tables[i].name + ".bd\n";
  for (const auto& t : i18n) {
    if (t.name.rfind("chs#", 0) == 0 || t.name.rfind("cht#", 0) == 0 || t.name.rfind("en#", 0) == 0) {
      names += t.name + ".bd\n";
    }
  }
  names += "ht-assets/extra.bd\n";
  add("version_file", "bundle-list", withMode(1, names));

  // The user's synced data carries the addresses of starred entries.
  const ordered_json user = ordered_json::parse(userFixtureJson(w));
  int address = 0;
  // A missing userBase gives no starred seeds, and the value() defaults cover missing nested keys
  // the same way. Non-string entries are skipped and do not use up a number.
  if (const auto base = user.find("userBase"); base != user.end()) {
    for (const auto& url :
         base->value("wikis", ordered_json::object()).value("wikis", ordered_json::array())) {
      if (url.is_string()) add("app_address", "starred" + std::to_string(address++), url.get<std::string>());
    }
  }
  // A hand-written address with user info, a port, percent escapes, a plus sign and a fragment.
  add("app_address", "web", "https://user@example.com:8080/a%20b/c?x=1&y=%E4%B8%AD+z#f");

  add("service_reply", "login", withMode(0, R"({"uuid":"0123456789abcdef0123456789abcdef"})"));
  add("service_reply", "user-info",
      withMode(1, R"({"userInfo":{"nickName":"N","imgUrl":"","createTime":1767225600000000000,)"
                  R"("email":"a@example.com","binds":[1,4]}})"));
  add("service_reply", "news",
      withMode(2, R"({"news":[{"id":1,"title":"T","thumbImageUrl":"","lang":"en","submitDate":1767225600,)"
                  R"("category":"Notice","content":"# T","pinned":1}]})"));
  // The sync reply wraps the parsed user data under userData.
  add("service_reply", "sync", withMode(3, ordered_json{{"userData", user}}.dump()));
  add("service_reply", "data-files", withMode(4, version.dump()));

  add("worker_text", "job", withMode(0, "{}"));
  add("worker_text", "progress", withMode(1, R"({"total":120,"left":7})"));
  add("worker_text", "extra-skills", withMode(2, R"({"extraSkills":[1,2,3]})"));
  add("worker_text", "results", withMode(3, R"({"builds":[{"id":1,"gears":[],"gems":{},"logs":[]}]})"));
  const ordered_json presets = ordered_json::parse(searchPresetsJson(w));
  // One seed per search preset, named after the preset's key, all with mode 4.
  for (const auto& [name, preset] : presets.items())
    add("worker_text", "preset-" + name, withMode(4, preset.dump()));
  return out;
}
