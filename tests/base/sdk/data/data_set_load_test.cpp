// Loading the chosen set into the load cache: names, ids, payload kinds, failures; the version
// file records.

#include <gtest/gtest.h>

#include <stdexcept>

#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/data/data_file_names.h"
#include "base/sdk/data/data_file_ops.h"
#include "base/sdk/data/external_asset_bundle.h"
#include "base/sdk/formats/zip_builder.h"
#include "data_set_fixture.h"
#include "support/read_file.h"

class DataSetLoad : public DataSetTest {};

namespace {

// Reads like the real file operations, except that one file cannot be read.
class FailingRead : public DataFileOps {
 public:
  explicit FailingRead(std::filesystem::path file) : file_(std::move(file)) {}
  std::vector<std::uint8_t> readFile(const std::filesystem::path& file) override {
    if (file == file_) throw std::runtime_error("injected read failure");
    return DataFileOps::readFile(file);
  }

 private:
  std::filesystem::path file_;
};

}  // namespace

// Each case traces loadId as the table shows it. The last extension is replaced by the tag, so
// "x/y.z.bd" with ".zip" keeps ".z" and gives "x/y.z.zip". A name with no extension, such as
// "noext", just gets the tag appended. A leading "./" is dropped, giving "d.ht". A "#" is kept
// like any other character.
TEST_F(DataSetLoad, LoadIdDropsTheLastExtensionAndATopLevelFolder) {
  const struct {
    const char* name;
    const char* tag;
    const char* id;
  } cases[] = {
      {"a/b.bd", ".list", "a/b.list"}, {"c.bd", ".td", "c.td"},
      {"./d.bd", ".ht", "d.ht"},       {"x/y.z.bd", ".zip", "x/y.z.zip"},
      {"noext", ".td", "noext.td"},    {"chs#i18n_ui.bd", ".td", "chs#i18n_ui.td"},
  };
  // Streaming the input name into the assertion makes a failing case report which name broke.
  for (const auto& c : cases) EXPECT_EQ(DataFileNames::loadId(c.name, c.tag), c.id) << c.name;
}

// The three language arguments after the names are called A, D and S in the comments below. A name
// without "#" passes for any languages. Interface tables ("i18n_ui", or "i18n_refstatus" as the
// last case shows) pass when their prefix is A or D. Other "xx#i18n_" data tables pass only when
// xx is D. The output keeps the input order, with each twin placed right after the table that
// brought it in.
TEST_F(DataSetLoad, LanguageFilterOfFileNames) {
  const std::vector<std::string> names = {"skills.bd",           "chs#i18n_skill.bd", "cht#i18n_skill.bd",
                                          "en#i18n_skill.bd",    "en#i18n_ui.bd",     "chs#i18n_ui.bd",
                                          "jp#i18n_refstatus.bd"};
  using V = std::vector<std::string>;
  // D "chs", S "cht": a data table of D is followed by its S twin (the listed "cht" table itself is
  // left out); the interface table passes by A alone.
  EXPECT_EQ(DataFileNames::filter(names, "chs", "chs", "cht"),
            (V{"skills.bd", "chs#i18n_skill.bd", "cht#i18n_skill.bd", "chs#i18n_ui.bd"}));
  // With A "en", the "chs" interface table passes by D, and so gets its twin too.
  EXPECT_EQ(DataFileNames::filter({"chs#i18n_ui.bd"}, "en", "chs", "cht"),
            (V{"chs#i18n_ui.bd", "cht#i18n_ui.bd"}));
  // D = S: no twins.
  EXPECT_EQ(DataFileNames::filter(names, "chs", "chs", "chs"),
            (V{"skills.bd", "chs#i18n_skill.bd", "chs#i18n_ui.bd"}));
  // A "en", D "chs": the "en" interface table passes by A, the "chs" one by D.
  EXPECT_EQ(DataFileNames::filter(names, "en", "chs", "chs"),
            (V{"skills.bd", "chs#i18n_skill.bd", "en#i18n_ui.bd", "chs#i18n_ui.bd"}));
  // An interface marker makes "jp#i18n_refstatus" follow A.
  EXPECT_EQ(DataFileNames::filter(names, "jp", "en", "en"),
            (V{"skills.bd", "en#i18n_skill.bd", "en#i18n_ui.bd", "jp#i18n_refstatus.bd"}));
}

// Each rejected name would lead out of the folder: a parent step, an absolute path, a climb past
// the start after one descent, and a parent step written with a backslash. The empty name is
// dropped too, so only "ok/y.bd" is left. The log is checked for the first two names only.
TEST_F(DataSetLoad, UnsafeNamesAreLoggedAndSkipped) {
  DataLogCapture log;
  const std::vector<std::string> names = {"../x.bd", "/x.bd", "a/../../x.bd", "..\\x.bd", "ok/y.bd", ""};
  EXPECT_EQ(DataFileNames::filter(names, "en", "en", "en"), std::vector<std::string>{"ok/y.bd"});
  EXPECT_TRUE(log.has("WARNING [Dizezo] 跳过不安全的文件名: ../x.bd"));
  EXPECT_TRUE(log.has("WARNING [Dizezo] 跳过不安全的文件名: /x.bd"));

  // In an installed list the rest still loads; nothing is read from outside the data folder.
  writeFile(installRoot_ / "assets" / "x.bd", markerTable("outside"));
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  // This overwrites the list that writeBundle wrote, so the installed list names the unsafe entry
  // ahead of the good one.
  writeFile(dataFolder() / "bundle.bd", listContainer({"../x.bd", "marker.bd"}));
  ConfigManager::reloadData();
  // Only the safe entry is loaded, with ".bd" turned into ".td" as loadId does.
  EXPECT_EQ(loadedIds(), std::vector<std::string>{"marker.td"});
}

// resolveInside gives back the joined path while it stays inside the folder, and an empty result
// when symlinks or ".." lead out of it.
TEST_F(DataSetLoad, NamesResolveOnlyInsideTheirFolder) {
  const auto folder = root_ / "set";
  ConfigManager::saveFile(folder / "sub" / "in.bd", "in");
  ConfigManager::saveFile(root_ / "outside.bd", "out");
  // Three links are made: a file link pointing out of the folder, a folder link to root_ (so
  // "up/outside.bd" escapes through a folder), and a file link that stays inside.
  std::filesystem::create_symlink(root_ / "outside.bd", folder / "out.bd");
  std::filesystem::create_directory_symlink(root_, folder / "up");
  std::filesystem::create_symlink(folder / "sub" / "in.bd", folder / "alias.bd");

  EXPECT_EQ(DataFileNames::resolveInside(folder, "sub/in.bd"), folder / "sub" / "in.bd");
  // A link whose target lies inside comes back as the link's own path, not as its target.
  EXPECT_EQ(DataFileNames::resolveInside(folder, "alias.bd"), folder / "alias.bd");
  // A path that does not exist yet still resolves, as long as its written form stays inside the
  // folder.
  EXPECT_EQ(DataFileNames::resolveInside(folder, "missing/x.bd"), folder / "missing" / "x.bd");
  EXPECT_FALSE(DataFileNames::resolveInside(folder, "out.bd"));
  EXPECT_FALSE(DataFileNames::resolveInside(folder, "up/outside.bd"));
  EXPECT_FALSE(DataFileNames::resolveInside(folder, "sub/../../outside.bd"));
}

// Five payload kinds sit in one bundle. The container tag sets each id's extension, and loadedIds
// must give them back in list order. Text, lines and zip entries are read from the cache. The
// ".png" payload is written to disk and its path is kept.
TEST_F(DataSetLoad, EveryPayloadKindIsStoredInListOrder) {
  ZipBuilder zip;
  zip.addDirectory("icons");
  zip.addFile("icons/a.png", std::vector<std::uint8_t>{1, 2, 3});
  // Only these bytes matter here; the saved file must hold exactly them.
  const Bytes png = {0x89, 'P', 'N', 'G'};
  writeBundle(3, {{"marker.bd", markerTable("bundle")},
                  {"ht-scripts/notes.bd", ContainerWriter::write(".ht", std::string("<p>notes</p>"))},
                  {"lists/names.bd", listContainer({"a", "b"})},
                  {"ht-assets/extra.bd", ContainerWriter::write(".zip", zip.finish())},
                  {"pics/logo.bd", ContainerWriter::write(".png", png)}});
  DataLogCapture log;

  ConfigManager::reloadData();

  EXPECT_EQ(loadedIds(), (std::vector<std::string>{"marker.td", "ht-scripts/notes.ht", "lists/names.list",
                                                   "ht-assets/extra.zip", "pics/logo.png"}));
  EXPECT_EQ(*ConfigManager::getData("ht-scripts/notes.ht")->text(), "<p>notes</p>");
  EXPECT_EQ(*ConfigManager::getData("lists/names.list")->lines(), (std::vector<std::string>{"a", "b"}));
  // The "icons" folder entry added above is not among the names; only the file entry is.
  EXPECT_EQ(ConfigManager::getData("ht-assets/extra.zip")->zipEntries()->names,
            std::vector<std::string>{"icons/a.png"});
  // A binary payload is saved under libFolder/assets at its id's path.
  const auto saved = ConfigManager::libFolder / "assets" / "pics" / "logo.png";
  EXPECT_EQ(*ConfigManager::getData("pics/logo.png")->savedPath(), saved);
  EXPECT_EQ(readWholeFile(saved), std::string(png.begin(), png.end()));
  // An id that was never loaded gives nullptr rather than an exception.
  EXPECT_EQ(ConfigManager::getData("nothing.td"), nullptr);
  // These three log lines trace single files: bytes parsed from the .bd name, the file loaded
  // under its id, and the picture saved at its full path.
  EXPECT_TRUE(log.has("FINEST [Dizezo] parsed bytes from lists/names.bd."));
  EXPECT_TRUE(log.has("FINER [Dizezo] Loaded file: lists/names.list"));
  EXPECT_TRUE(log.has("FINEST [Dizezo] saved binary file: " + saved.string() + "."));
}

// Three failures share one list: 17 zero bytes, a listed name with no file behind it, and a
// container whose tag points out of the assets folder. The marker between them still loads, so one
// bad file does not stop the rest.
TEST_F(DataSetLoad, BrokenOrMissingFilesAreSkipped) {
  writeBundle(3, {{"bad.bd", Bytes(17, 0)},
                  {"marker.bd", markerTable("bundle")},
                  {"escape.bd", ContainerWriter::write("/../../escape", Bytes{1})}});
  writeFile(dataFolder() / "bundle.bd", listContainer({"bad.bd", "missing.bd", "marker.bd", "escape.bd"}));
  DataLogCapture log;

  ConfigManager::reloadData();

  EXPECT_EQ(loadedIds(), std::vector<std::string>{"marker.td"});
  // Parse and placement failures are logged at SEVERE, and a missing file only at FINE, each with
  // the name in brackets. hasPrefix is used because exception text follows the name.
  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] File load failed: [bad.bd] "));
  EXPECT_TRUE(log.hasPrefix("FINE [Dizezo] 读取Bundle数据文件失败: [missing.bd] "));
  // A tag that would place the saved payload outside the assets folder is refused.
  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] File load failed: [escape.bd] "));
  // The "/../../escape" tag must leave nothing where it points.
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape"));
}

// With the list gone, no entry is loaded, yet the installed set's version 4 is still recorded.
TEST_F(DataSetLoad, WithoutBundleListNothingIsLoaded) {
  writeBundle(4, {{"marker.bd", markerTable("bundle")}});
  std::filesystem::remove(dataFolder() / "bundle.bd");
  ConfigManager::reloadData();
  EXPECT_TRUE(ConfigManager::loadCache().empty());
  EXPECT_EQ(ConfigManager::dataVersion, 4);
}

// The stored set (minor 4) is newer than the installed one (1), so it is the one loaded.
TEST_F(DataSetLoad, StoredSetLoadsItsListedFiles) {
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  auto version = writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 4},
                                                 {"sub/list.bd", listContainer({"x"}), 4}});
  // An empty entry without its file is no reason to give up the set.
  version.files.push_back({"gone.bd", "gone.salted.bd", std::string(32, '0'), -1});
  writeVersion(DataPathType::STABLE, version);

  ConfigManager::reloadData();

  EXPECT_EQ(loadedIds(), (std::vector<std::string>{"marker.td", "sub/list.list"}));
  EXPECT_EQ(loadedMarker(), "stable");
  // The version in use is the stored set's highest minor version, 4; the -1 entry does not lower
  // it.
  EXPECT_EQ(ConfigManager::dataVersion, 4);
}

// The stored set passes its checks, but one of its files throws on read. The whole stored set is
// then dropped, not just that file, and the installed set of version 1 loads instead.
TEST_F(DataSetLoad, UnreadableStoredFileFallsBackToTheInstalledSet) {
  writeBundle(1, {{"marker.bd", markerTable("bundle")}});
  writeSet(DataPathType::STABLE, {{"marker.bd", markerTable("stable"), 4}, {"b.bd", markerTable("b"), 4}});
  const auto unreadable = ConfigManager::getDataPath(DataPathType::STABLE) / "b.bd";
  // The loader reads through these ops, so only the stored "b.bd" fails.
  ConfigManager::setDataFileOps(std::make_shared<FailingRead>(unreadable));
  DataLogCapture log;

  ConfigManager::reloadData();

  EXPECT_EQ(loadedIds(), std::vector<std::string>{"marker.td"});
  EXPECT_EQ(loadedMarker(), "bundle");
  EXPECT_EQ(ConfigManager::dataVersion, 1);
  EXPECT_EQ(ConfigManager::dataSetInUse, DataPathType::BUNDLE);
  // The failure is logged with the full path of the stored file.
  EXPECT_TRUE(log.hasPrefix("SEVERE [Dizezo] 读取Stable数据文件失败: " + unreadable.string()));
  EXPECT_TRUE(log.has("FINE 从Bundle读取数据文件"));
}

// decode needs url, majorVersion, clientVersion and files, each of the right JSON type. Every
// record needs all four of its keys, with md5 as a string. A fractional majorVersion is cut down
// to an int (12.9 gives 12). encode writes the keys in a fixed order, so a decoded good text comes
// back byte for byte.
TEST_F(DataSetLoad, VersionFileRecordsAreStrict) {
  const std::string good =
      R"({"url":"http://h/f/","majorVersion":12,"clientVersion":"1.4.2","files":[)"
      R"({"originFile":"a/b.bd","saltedFile":"a/b.0123abcd.bd","md5":"0123456789abcdef0123456789abcdef","minorVersion":7}]})";
  const auto decoded = ResponseFetchDataFiles::decode(good);
  EXPECT_EQ(decoded.majorVersion, 12);
  ASSERT_EQ(decoded.files.size(), 1u);
  EXPECT_EQ(decoded.files[0].minorVersion, 7);
  EXPECT_EQ(decoded.encode(), good);  // keys written in their fixed order
  // toString gives the name in brackets, the minor version in parentheses, a colon, four tabs, the
  // md5 and a closing bracket.
  EXPECT_EQ(decoded.files[0].toString(), "[a/b.bd](7):\t\t\t\t0123456789abcdef0123456789abcdef]");
  EXPECT_EQ(ResponseFetchDataFiles::decode(R"({"files":[],"clientVersion":"","majorVersion":12.9,"url":""})")
                .majorVersion,
            12);

  // In order, the cases are: text that is not JSON, an array instead of an object, no url,
  // majorVersion as a string, clientVersion null, files as an object, a record without
  // minorVersion, and md5 as a number.
  for (
      const char* bad : {
          "not json",
          "[]",
          R"({"majorVersion":12,"clientVersion":"","files":[]})",
          R"({"url":"","majorVersion":"12","clientVersion":"","files":[]})",
          R"({"url":"","majorVersion":12,"clientVersion":null,"files":[]})",
          R"({"url":"","majorVersion":12,"clientVersion":"","files":{}})",
          R"({"url":"","majorVersion":12,"clientVersion":"","files":[{"originFile":"a","saltedFile":"b","md5":"c"}]})",
          R"({"url":"","majorVersion":12,"clientVersion":"","files":[{"originFile":"a","saltedFile":"b","md5":1,"minorVersion":1}]})",
      }) {
    EXPECT_THROW(ResponseFetchDataFiles::decode(bad), DecodeError) << bad;
  }
}

// The log lines of a damaged set say which file broke and how, for text that is not JSON and for
// a record that is not a version file alike.
TEST(VersionFile, ErrorsSayTheyAreTheVersionFiles) {
  for (const char* bad : {"not json", R"({"url":"","majorVersion":1e10,"clientVersion":"","files":[]})",
                          R"({"url":"","majorVersion":1,"clientVersion":"","files":[{"originFile":"a"}]})"}) {
    try {
      ResponseFetchDataFiles::decode(bad);
      ADD_FAILURE() << bad;
    } catch (const DecodeError& e) {
      // rfind at 0 checks for the prefix. find from 1 must fail, so the prefix appears exactly
      // once even when the error comes from inside a record.
      EXPECT_EQ(std::string(e.what()).rfind("version file: ", 0), 0u) << e.what();
      EXPECT_EQ(std::string(e.what()).find("version file: ", 1), std::string::npos) << e.what();
    }
  }
}

// saveFile creates the missing "deep/er" folders. getMd5 gives lowercase hex; these are the
// standard MD5 digests of "abc" and of empty text. A file that does not exist makes getMd5 throw
// runtime_error.
TEST_F(DataSetLoad, FileHelpers) {
  const auto file = root_ / "deep" / "er" / "abc.txt";
  ConfigManager::saveFile(file, "abc");
  EXPECT_EQ(ConfigManager::getMd5(file), "900150983cd24fb0d6963f7d28e17f72");
  ConfigManager::saveFile(file, "");
  EXPECT_EQ(ConfigManager::getMd5(file), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_THROW(ConfigManager::getMd5(root_ / "absent"), std::runtime_error);

  // listFilesSync lists the regular files below the download folder, including subfolders, and
  // skips a file symlink and a folder symlink alike. It is empty before anything is written there.
  EXPECT_TRUE(ConfigManager::listFilesSync().empty());
  const auto download = ConfigManager::getDataPath(DataPathType::DOWNLOAD);
  ConfigManager::saveFile(download / "a.bd", "a");
  ConfigManager::saveFile(download / "sub" / "b.bd", "b");
  std::filesystem::create_symlink(file, download / "link.bd");
  std::filesystem::create_directory_symlink(root_ / "deep", download / "linked");
  EXPECT_EQ(ConfigManager::listFilesSync(),
            (std::vector<std::filesystem::path>{download / "a.bd", download / "sub" / "b.bd"}));

  // An external bundle remembers each text it read; bytes are read afresh.
  ExternalAssetBundle bundle(download);
  // The first loadString caches the text, so after the file changes the same call still returns
  // "b", while load reads the new bytes.
  EXPECT_EQ(bundle.loadString("sub/b.bd"), "b");
  ConfigManager::saveFile(download / "sub" / "b.bd", "changed");
  EXPECT_EQ(bundle.loadString("sub/b.bd"), "b");
  EXPECT_EQ(bundle.load("sub/b.bd"), (Bytes{'c', 'h', 'a', 'n', 'g', 'e', 'd'}));
  // A name with no file behind it, and one that leads out of the folder, both throw DataError.
  EXPECT_THROW(bundle.load("missing.bd"), DataError);
  EXPECT_THROW(bundle.load("../lib/x"), DataError);
}
