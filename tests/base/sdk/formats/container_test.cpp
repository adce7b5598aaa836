/*
 * Checks that containers built by ContainerWriter come back through Encryption::parse and
 * Encryption::decode with their tag and payload, each tag giving its own BDData view: a table,
 * text, lines or bytes. Other tests cover lenient UTF-8 decoding, and damaged or wrongly keyed
 * containers raising FormatError. One test checks the deciphered layout, a gzip member followed by
 * PKCS#7 fill. The zip tests extract entries below the assets folder and skip entries whose paths
 * lead outside it. They run under the ContainerZip fixture, which swaps ConfigManager::libFolder
 * for a fresh scratch folder in SetUp and restores it in TearDown.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/core/gzip.h"
#include "base/sdk/formats/container_writer.h"
#include "base/sdk/formats/encryption.h"
#include "base/sdk/formats/td_text_writer.h"
#include "base/sdk/formats/utf8.h"
#include "base/sdk/formats/zip_builder.h"
#include "format_test_util.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Copies the characters byte for byte, both for comparing raw payloads and for building hand-made
// container bodies to seal.
std::vector<std::uint8_t> bytesOf(std::string_view s) {
  return std::vector<std::uint8_t>(s.begin(), s.end());
}

// A key other than the default, built once on first use. Containers written with it parse only
// when the same key is passed to parse.
const ContainerKey& otherKey() {
  static const ContainerKey key = ContainerKey::fromHex(
      "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "f0fbc4e6cc98292e97520c3d294b5ac9");
  return key;
}

// Points libFolder at a scratch folder for the zip tests and restores it afterwards.
class ContainerZip : public ::testing::Test {
 protected:
  // Saves the global folder before replacing it, because TearDown restores exactly this saved
  // value and zip extraction writes beneath the replacement.
  void SetUp() override {
    saved_ = ConfigManager::libFolder;
    ConfigManager::libFolder = freshTestFolder();
  }
  void TearDown() override { ConfigManager::libFolder = saved_; }
  // Extracted zip entries land below this path, inside the scratch folder.
  fs::path assets() const { return ConfigManager::libFolder / "assets"; }

 private:
  fs::path saved_;
};

TEST(Container, WriterOutputParsesBackByTag) {
  // A two-column table with one row whose id cell is 7, written out as TD text for the .td
  // container.
  TdTextWriter td({{"id", "INT"}, {"name", "STR"}});
  td.addRow({TdValue(std::int64_t{7}), TdValue(std::string("seven"))});

  const BDData table = Encryption::parse(ContainerWriter::write(".td", td.text()));
  EXPECT_EQ(table.tag, ".td");
  ASSERT_NE(table.table(), nullptr);
  // getFieldWithID finds the row by its id cell 7, not by row index.
  EXPECT_EQ(table.table()->getFieldWithID(7, "name"), TdValue(std::string("seven")));

  const BDData ht = Encryption::parse(ContainerWriter::write(".ht", "<p>hé</p>"));
  ASSERT_NE(ht.text(), nullptr);
  EXPECT_EQ(*ht.text(), "<p>hé</p>");

  const BDData list = Encryption::parse(ContainerWriter::write(".list", "a\nb\r\n"));
  ASSERT_NE(list.lines(), nullptr);
  // Lines are cut only at a line feed, so "\r" stays on "b", and the trailing line feed leaves a
  // final empty line.
  EXPECT_EQ(*list.lines(), (std::vector<std::string>{"a", "b\r", ""}));

  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0, 0xff, '\n'};
  const BDData image = Encryption::parse(ContainerWriter::write(".png", png));
  EXPECT_EQ(image.tag, ".png");
  ASSERT_NE(image.bytes(), nullptr);
  EXPECT_EQ(*image.bytes(), png);

  // An empty tag: the payload comes back as bytes, even when it looks like text.
  const BDData untagged = Encryption::parse(ContainerWriter::write("", "a\nb"));
  EXPECT_EQ(untagged.tag, "");
  ASSERT_NE(untagged.bytes(), nullptr);
  EXPECT_EQ(*untagged.bytes(), bytesOf("a\nb"));

  // The same input always gives the same bytes (unchanged files keep their MD5).
  EXPECT_EQ(ContainerWriter::write(".td", td.text()), ContainerWriter::write(".td", td.text()));
}

TEST(Container, ListLinesAreCutAtLineFeedOnly) {
  const BDData list = Encryption::parse(ContainerWriter::write(".list", "a\nb\n"));
  EXPECT_EQ(*list.lines(), (std::vector<std::string>{"a", "b", ""}));
  // Even empty text gives one empty line, not an empty list.
  EXPECT_EQ(*Encryption::parse(ContainerWriter::write(".list", "")).lines(), (std::vector<std::string>{""}));
}

TEST(Container, MalformedUtf8BecomesReplacementCharacters) {
  const BDData ht = Encryption::parse(ContainerWriter::write(".ht", "ok\xff!"));
  // The lone 0xFF byte is not valid UTF-8 and becomes the three-byte encoding of U+FFFD.
  EXPECT_EQ(*ht.text(), "ok\xEF\xBF\xBD!");

  // One U+FFFD per maximal malformed subsequence; well-formed text passes unchanged.
  const std::string r = "\xEF\xBF\xBD";
  // A truncated sequence collapses to one replacement, while bytes that cannot start or continue a
  // valid sequence at that point each get their own.
  const std::pair<std::string, std::string> cases[] = {
      {"plain ascii", "plain ascii"},
      {"\xE4\xB8\xAD\xF0\x9F\x98\x80", "\xE4\xB8\xAD\xF0\x9F\x98\x80"},
      {"\xC3", r},
      {"a\xE2\x82", "a" + r},
      {"\xE2\x82"
       "a",
       r + "a"},
      {"\xC0\xAF", r + r},
      {"\xED\xA0\x80", r + r + r},
      {"\xF4\x90\x80\x80", r + r + r + r},
      {"\x80\x80", r + r},
  };
  for (const auto& [in, out] : cases) {
    EXPECT_EQ(utf8Lenient(in), out) << in;
    // utf8IsValid must agree with whether lenient decoding changed the input.
    EXPECT_EQ(utf8IsValid(in), in == out) << in;
  }

  // A table with a malformed byte still loads; the cell carries the replacement character.
  const BDData td = Encryption::parse(ContainerWriter::write(".td", "1\t3\tid\tSTR\tx\xfe"));
  // The row is found by the id as decoded, with U+FFFD in place of the bad byte.
  EXPECT_EQ(td.table()->getRowIndex(TdValue("x" + r)), 0);
}

TEST(Container, DamagedContainersAreErrors) {
  const std::vector<std::uint8_t> good = ContainerWriter::write(".ht", "text");
  // Sixteen bytes of a valid container plus one more make 17, not a whole number of 16-byte cipher
  // blocks.
  std::vector<std::uint8_t> seventeen(good.begin(), good.begin() + 16);
  seventeen.push_back(0);
  EXPECT_THROW(Encryption::parse(seventeen), FormatError);

  // The sealed body is only three bytes, shorter than the four-byte little-endian tag length that
  // begins it.
  EXPECT_THROW(Encryption::parse(ContainerWriter::seal(bytesOf("\x03\x00\x00"))), FormatError);
  // Tag length 200 with five bytes after it.
  EXPECT_THROW(Encryption::parse(ContainerWriter::seal(bytesOf(std::string("\xc8\x00\x00\x00.list", 9)))),
               FormatError);
  // A tag length that fits exactly leaves an empty payload.
  const DecodedContainer exact =
      Encryption::decode(ContainerWriter::seal(bytesOf(std::string("\x03\x00\x00\x00.ht", 7))));
  EXPECT_EQ(exact.tag, ".ht");
  EXPECT_TRUE(exact.payload().empty());

  // The same container fails under the default key and reads back when otherKey is passed again.
  EXPECT_THROW(Encryption::parse(ContainerWriter::write(".ht", "text", otherKey())), FormatError);
  EXPECT_EQ(*Encryption::parse(ContainerWriter::write(".ht", "text", otherKey()), otherKey()).text(), "text");
  EXPECT_THROW(Encryption::parse(std::vector<std::uint8_t>{}), FormatError);

  // A table whose text fails to load fails the container.
  ConsoleCapture console;
  // The TD text declares one row of two columns but holds a single cell, so the table's RangeError
  // comes through parse as it is rather than as FormatError.
  EXPECT_THROW(Encryption::parse(ContainerWriter::write(".td", "2\t3\tid\tv\tINT\tINT\t1")), RangeError);
}

TEST(Container, DecipheringKeepsLengthAndFillBytes) {
  const std::vector<std::uint8_t> container = ContainerWriter::write(".ht", "abc");
  // The cipher output is made of whole 16-byte blocks.
  ASSERT_EQ(container.size() % 16, 0u);
  const std::vector<std::uint8_t> plain = Encryption::aesCbcDecrypt(container);
  // Deciphering strips no fill, so the plain bytes keep the container's length.
  ASSERT_EQ(plain.size(), container.size());
  // The writer's gzip member has modification time 0 and OS byte 255; PKCS#7 fill follows it.
  EXPECT_EQ(std::vector<std::uint8_t>(plain.begin(), plain.begin() + 10),
            (std::vector<std::uint8_t>{0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 0xff}));
  // The last byte gives the fill length, from 1 to 16, and each of the last fill-length bytes must
  // equal it.
  const std::uint8_t fill = plain.back();
  ASSERT_GE(fill, 1);
  ASSERT_LE(fill, 16);
  for (std::size_t i = plain.size() - fill; i < plain.size(); ++i) EXPECT_EQ(plain[i], fill);
}

TEST_F(ContainerZip, EntriesAreWrittenBelowTheAssetsFolder) {
  ZipBuilder zip;
  zip.addDirectory("icons");
  zip.addFile("icons/a.txt", std::string_view("alpha"));
  zip.addFile("top.bin", std::string_view("\x00\x01", 2));
  const std::vector<std::uint8_t> archive = zip.finish();
  // Calling finish a second time gives the same archive bytes.
  EXPECT_EQ(archive, zip.finish());

  const BDData data = Encryption::parse(ContainerWriter::write(".zip", archive));
  EXPECT_EQ(data.tag, ".zip");
  ASSERT_NE(data.lines(), nullptr);
  // Only file entries are listed; the directory entry "icons" is created on disk but not named.
  EXPECT_EQ(*data.lines(), (std::vector<std::string>{"icons/a.txt", "top.bin"}));
  EXPECT_TRUE(fs::is_directory(assets() / "icons"));
  EXPECT_EQ(readWholeFile(assets() / "icons/a.txt"), "alpha");
  EXPECT_EQ(readWholeFile(assets() / "top.bin"), std::string("\x00\x01", 2));

  // A second load replaces the files.
  ZipBuilder again;
  again.addFile("icons/a.txt", std::string_view("beta"));
  // Loading an entry that already exists replaces the file's content.
  Encryption::parse(ContainerWriter::write(".zip", again.finish()));
  EXPECT_EQ(readWholeFile(assets() / "icons/a.txt"), "beta");
}

TEST_F(ContainerZip, EntriesLeadingOutsideAreSkippedAndLogged) {
  ZipBuilder zip;
  zip.addFile("../x", std::string_view("evil"));
  zip.addFile("/x", std::string_view("evil"));
  zip.addFile("a/../../y", std::string_view("evil"));
  zip.addFile("..\\z", std::string_view("evil"));
  zip.addFile("ok/./b.txt", std::string_view("fine"));
  LogCapture log;
  const BDData data = Encryption::parse(ContainerWriter::write(".zip", zip.finish()));
  // Only the entry that stays inside is listed, under its name as stored with "./", while its file
  // is written at the normalized path ok/b.txt.
  EXPECT_EQ(*data.lines(), (std::vector<std::string>{"ok/./b.txt"}));
  EXPECT_EQ(readWholeFile(assets() / "ok/b.txt"), "fine");
  // None of the rejected entries reached the parent of the assets folder or the filesystem root.
  EXPECT_FALSE(fs::exists(assets().parent_path() / "x"));
  EXPECT_FALSE(fs::exists(assets().parent_path() / "y"));
  EXPECT_FALSE(fs::exists(fs::path("/x")));
  int skipped = 0;
  // Each of the four rejected entries, the backslash form included, leaves one record containing
  // "zip entry skipped".
  for (const auto& r : log.records) skipped += r.find("zip entry skipped") != std::string::npos;
  EXPECT_EQ(skipped, 4);
}

TEST_F(ContainerZip, UnreadableArchiveIsAnError) {
  // A .zip payload that is not an archive fails with FormatError.
  EXPECT_THROW(Encryption::parse(ContainerWriter::write(".zip", "not a zip")), FormatError);
}

}  // namespace
