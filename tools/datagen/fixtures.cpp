/*
 * Builds the single-container fixtures: small files, each with one unusual or malformed property.
 * Examples are an empty tag, a zip entry that climbs out of its folder, a length that is not a
 * whole number of cipher blocks, a wrong key, short table text, and localisation texts that refer
 * to themselves or conflict. Most go through ContainerWriter::write with the given key; a few are
 * raw bytes or records sealed by hand.
 */
#include "fixtures.h"

#include "base/sdk/formats/container_writer.h"
#include "base/sdk/formats/zip_builder.h"
#include "table.h"

namespace {

// A PNG of one blue pixel: what a container tagged ".png" holds.
const std::vector<std::uint8_t> kOnePixelPng{
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
    0xda, 0x63, 0x88, 0xea, 0xbb, 0xf1, 0x1f, 0x00, 0x05, 0xc6, 0x02, 0xc0, 0x37, 0xcc,
    0x7f, 0x07, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Packs key and text pairs into the text of a two-column table named fixture, shaped as a
// localisation table.
std::vector<std::uint8_t> i18nTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  Table t;
  t.name = "fixture";
  t.columns = {{"id", ColType::Str}, {"chs", ColType::Str}};
  for (const auto& [key, text] : rows) t.rows.push_back({Cell(key), Cell(text)});
  return bytesOf(t.tdText());
}

}  // namespace

std::vector<AssetFile> buildFixtures(const ContainerKey& key) {
  std::vector<AssetFile> out;
  // Names are paths under the fixtures folder; each payload is written with its tag and the given
  // key.
  auto add = [&](std::string name, std::string_view tag, const std::vector<std::uint8_t>& payload) {
    out.push_back(
        {std::move(name), ContainerWriter::write(tag, std::span<const std::uint8_t>(payload), key)});
  };

  add("tag_empty.bd", "", bytesOf("payload of a container without tag"));
  add("tag_png.bd", ".png", kOnePixelPng);
  add("list_final_line_break.bd", ".list", bytesOf("a\nb\n"));
  add("ht_invalid_utf8.bd", ".ht", {'o', 'k', ' ', 0xff, 0xfe, ' ', 0xc3, ' ', 'e', 'n', 'd'});

  ZipBuilder folder;
  folder.addDirectory("fixture_folder/");
  folder.addFile("fixture_folder/file.txt", std::string_view("file in a folder\n"));
  add("zip_folder_and_file.bd", ".zip", folder.finish());
  ZipBuilder evil;
  evil.addFile("../evil", std::string_view("must not be written\n"));
  evil.addFile("safe.txt", std::string_view("written\n"));
  add("zip_parent_entry.bd", ".zip", evil.finish());

  // 17 bytes: not a whole number of cipher blocks.
  std::vector<std::uint8_t> short17(17);
  for (std::size_t i = 0; i < short17.size(); ++i) short17[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // Raw bytes, neither sealed nor tagged.
  out.push_back({"length_17.bd", short17});

  const std::vector<std::uint8_t> record3 = {1, 0, 0};
  // seal takes hand-built record bytes instead of a tagged payload, so the record's layout is set
  // here directly.
  out.push_back({"record_3_bytes.bd", ContainerWriter::seal(record3, key)});
  const std::vector<std::uint8_t> pastEnd = {10, 0, 0, 0, '.', 't', 'd'};
  out.push_back({"tag_length_past_end.bd", ContainerWriter::seal(pastEnd, key)});

  // Another key: deciphering with the configured one does not give a gzip stream.
  ContainerKey other = key;
  // XOR with nonzero constants changes every key and IV byte.
  for (auto& b : other.key) b ^= 0xA5;
  for (auto& b : other.iv) b ^= 0x3C;
  out.push_back({"wrong_key.bd", ContainerWriter::write(".td", std::string_view("1\t3\tid\tINT\t1"), other)});

  // Table texts whose header and cells disagree, as their names say.
  add("td_one_cell_short.bd", ".td", bytesOf("2\t4\tid\tname\tINT\tSTR\t1\ta\t2"));
  add("td_column_count_not_number.bd", ".td", bytesOf("x\t3\tid\tINT\t1"));

  // A text that refers to itself, and two that refer to each other: the expansion depth limit.
  add("chs#i18n_selfref.bd", ".td",
      i18nTable({{"Fixture_SelfRef", "<REF Fixture_SelfRef>"},
                 {"Fixture_LoopA", "a<LOC Fixture_LoopB>"},
                 {"Fixture_LoopB", "b<LOC Fixture_LoopA>"}}));
  // Two tables giving one key different texts: the later table wins.
  add("chs#i18n_conflict_a.bd", ".td", i18nTable({{"Fixture_Conflict", "first"}}));
  // Added after the _a table, so it is the later of the two.
  add("chs#i18n_conflict_b.bd", ".td", i18nTable({{"Fixture_Conflict", "second"}}));
  return out;
}
