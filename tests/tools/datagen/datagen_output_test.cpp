// What the generator writes: determinism, newer and damaged sets, fixtures, sizes, presets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"
#include "datagen_test_util.h"
#include "gamedata_ids.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Small options with two languages keep each generation short; callers change the set, damage,
// seed, fixtures or user fixture on the copy they get.
Options smallOptions(const fs::path& out) {
  Options o = defaultOptions();
  o.out = out;
  o.size = SizeClass::Small;
  o.langs = {kEn, kEsEs};  // the set files' handling does not depend on the languages
  return o;
}

// Runs the generator and drops its report; these tests judge only the files it writes.
void generate(const Options& o) {
  Report report;
  runDataGen(o, report);
}

json readJson(const fs::path& path) {
  return json::parse(readWholeFile(path));
}

// Three runs share every option but their output paths: a and b differ only in where they write,
// so their listings and user fixtures must match byte for byte, while c also moves the seed by
// one.
TEST(DatagenOutput, SameSeedGivesIdenticalBytesAndAnotherSeedDiffers) {
  const fs::path root = freshTestFolder();
  Options a = smallOptions(root / "a");
  a.langs = defaultOptions().langs;
  a.fixtures = true;
  a.userFixture = (root / "a_user.json").string();
  Options b = a;
  b.out = root / "b";
  b.userFixture = (root / "b_user.json").string();
  Options c = a;
  c.out = root / "c";
  c.userFixture.clear();
  // Copy c writes no user fixture, so only the fixtures of a and b are compared below.
  c.seed = a.seed + 1;
  generate(a);
  generate(b);
  generate(c);
  const auto la = md5Listing(a.out);
  // More than 200 files shows the listing is far from empty, so the equality on the next line
  // compares real output.
  EXPECT_GT(la.size(), 200u);
  EXPECT_EQ(la, md5Listing(b.out));
  EXPECT_EQ(readWholeFile(a.userFixture), readWholeFile(b.userFixture));
  const auto lc = md5Listing(c.out);
  // Only names both listings hold are counted, so a file present in just one of them neither adds
  // nor fails; more than 100 differing files shows the seed reaches most of the output.
  int differing = 0;
  for (const auto& [name, md5] : la)
    if (lc.count(name) && lc.at(name) != md5) ++differing;
  EXPECT_GT(differing, 100);
}

TEST(DatagenOutput, NewerStableSetKeepsUnchangedFilesOfTheBundle) {
  const fs::path root = freshTestFolder();
  Options bundle = smallOptions(root);
  generate(bundle);
  // The stable set is written into the same root as the bundle, so its files can be compared with
  // the bundle's files in root/data.
  Options stable = smallOptions(root);
  stable.set = SetKind::Stable;
  stable.minor = 8;
  stable.change = 3;
  generate(stable);

  const json v = readJson(root / "stable" / "version");
  ASSERT_EQ(v.size(), 4u);
  std::vector<std::string> keys;
  for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
  // nlohmann::json sorts keys; the file's own order is checked on the text.
  const std::string text = readWholeFile(root / "stable" / "version");
  // Comparing the positions of the keys in the raw text checks the written order url,
  // majorVersion, clientVersion, files.
  EXPECT_LT(text.find("\"url\""), text.find("\"majorVersion\""));
  EXPECT_LT(text.find("\"majorVersion\""), text.find("\"clientVersion\""));
  EXPECT_LT(text.find("\"clientVersion\""), text.find("\"files\""));
  EXPECT_EQ(v["majorVersion"], 12);
  EXPECT_EQ(v["clientVersion"], "1.4.2");

  // The lines of bundle.bd give the bundle's file order; the version list must name the same files
  // in that same order.
  const auto bundleNames = *openContainer(root / "data" / "bundle.bd").lines();
  ASSERT_EQ(v["files"].size(), bundleNames.size());
  // The first three tables with a column that can change harmlessly; the skill levels between
  // them have none and stay as they are.
  const std::set<std::string> changedNames = {"skillcommondata.bd", "accessorydata.bd", "amuletdata.bd"};
  // The second bundle file is skilldata.bd, which is not among the changed names.
  ASSERT_EQ(bundleNames[1], "skilldata.bd");
  int changed = 0;
  for (std::size_t i = 0; i < bundleNames.size(); ++i) {
    const json& e = v["files"][i];
    const std::string name = e["originFile"];
    EXPECT_EQ(name, bundleNames[i]);
    // Each entry's md5 is the digest of the stable file's bytes, its salted name is built from
    // that digest, and the served folder holds the same bytes under that salted name.
    const auto bytes = fileBytes(root / "stable" / name);
    EXPECT_EQ(e["md5"], md5Hex(bytes));
    EXPECT_EQ(e["saltedFile"], saltedName(name, md5Hex(bytes)));
    EXPECT_EQ(fileBytes(root / "served" / e["saltedFile"].get<std::string>()), bytes);
    const bool same = bytes == fileBytes(root / "data" / name);
    // Changed files carry minor version 8, the value given in stable.minor; every other file keeps
    // 7 and the bundle's bytes.
    if (changedNames.count(name)) {
      EXPECT_FALSE(same) << name;
      EXPECT_EQ(e["minorVersion"], 8) << name;
      ++changed;
    } else {
      EXPECT_TRUE(same) << name;
      EXPECT_EQ(e["minorVersion"], 7) << name;
    }
  }
  EXPECT_EQ(changed, 3);
  // The salted name keeps folder and extension and puts the digest's first eight hex characters
  // before the extension: "notes.bd" becomes "notes.01234567.bd".
  EXPECT_EQ(saltedName("ht-scripts/notes.bd", "0123456789abcdef0123456789abcdef"),
            "ht-scripts/notes.01234567.bd");
}

// Each damaged variant differs from the clean set in exactly its one intended way.
TEST(DatagenOutput, DamagedVariantsDifferInExactlyOneWay) {
  const fs::path root = freshTestFolder();
  Options clean = smallOptions(root / "clean");
  clean.set = SetKind::Stable;
  generate(clean);
  const auto cleanFiles = md5Listing(root / "clean" / "stable");
  const json cleanVersion = readJson(root / "clean" / "stable" / "version");
  // The target is the second file of the clean version list, the one most damage kinds alter.
  const std::string target = cleanVersion["files"][1]["originFile"];

  // Each kind starts from the clean options in a folder of its own; every branch asserts its one
  // difference and then undoes it, so the two equalities at the end show nothing else differs.
  for (const char* kind : kDamageKinds) {
    SCOPED_TRACE(kind);
    Options o = clean;
    o.out = root / kind;
    o.damage = kind;
    // Only same-version is written as a download set; every other kind is written as a stable set.
    o.set = std::string(kind) == "same-version" ? SetKind::Download : SetKind::Stable;
    generate(o);
    const fs::path dir = o.out / (o.set == SetKind::Stable ? "stable" : "download");
    auto files = md5Listing(dir);
    json version = json::parse(readWholeFile(dir / "version"));
    files.erase("version");
    auto expectedFiles = cleanFiles;
    expectedFiles.erase("version");
    json expectedVersion = cleanVersion;
    const std::string d = kind;
    if (d == "md5") {
      // For md5 the target's bytes differ, and its listing entry is put back to the clean digest.
      ASSERT_NE(files[target], expectedFiles[target]);
      files[target] = expectedFiles[target];
    } else if (d == "missing" || d == "same-version") {
      // For missing and same-version the target file is absent from the written folder.
      EXPECT_EQ(files.count(target), 0u);
      files[target] = expectedFiles[target];
      if (d == "same-version") {
        // With same-version the version file also stays byte for byte the clean stable one.
        EXPECT_EQ(readWholeFile(dir / "version"), readWholeFile(root / "clean/stable/version"));
      }
    } else if (d == "dup-later-right" || d == "dup-later-wrong") {
      json& list = version["files"];
      // The dup kinds append a second entry for the target at the end, with a digest other than
      // entry 1's; only dup-later-right gives it the clean digest, and dropping it and restoring
      // entry 1's md5 gives back the clean list.
      const json later = list.back();
      EXPECT_EQ(later["originFile"], target);
      EXPECT_NE(list[1]["md5"], later["md5"]);
      EXPECT_EQ(later["md5"] == cleanVersion["files"][1]["md5"], d == "dup-later-right");
      list.erase(list.size() - 1);
      list[1]["md5"] = cleanVersion["files"][1]["md5"];
    } else if (d == "empty-entry") {
      // empty-entry appends a last entry with minor version -1 whose file is not written.
      EXPECT_EQ(version["files"].back()["minorVersion"], -1);
      EXPECT_FALSE(fs::exists(dir / version["files"].back()["originFile"].get<std::string>()));
      version["files"].erase(version["files"].size() - 1);
    } else if (d == "major11") {
      EXPECT_EQ(version["majorVersion"], 11);
      version["majorVersion"] = 12;
    } else if (d == "bad-json") {
      // bad-json drops clientVersion from version and also writes version-wrong-type, which equals
      // the clean version except that entry 1's minorVersion is a string.
      EXPECT_FALSE(version.contains("clientVersion"));
      version["clientVersion"] = cleanVersion["clientVersion"];
      json other = json::parse(readWholeFile(dir / "version-wrong-type"));
      EXPECT_TRUE(other["files"][1]["minorVersion"].is_string());
      other["files"][1]["minorVersion"] = cleanVersion["files"][1]["minorVersion"];
      EXPECT_EQ(other, cleanVersion);
      files.erase("version-wrong-type");
    } else if (d == "unsafe") {
      json& list = version["files"];
      std::vector<std::string> tail;
      // The last four entries of the unsafe kind are the listed names that climb out of the folder
      // or are absolute; size() - 4 needs at least four entries.
      for (std::size_t i = list.size() - 4; i < list.size(); ++i) tail.push_back(list[i]["originFile"]);
      EXPECT_EQ(tail, (std::vector<std::string>{"../x.bd", "/abs.bd", "a/../../x.bd", "..\\x.bd"}));
      for (int i = 0; i < 4; ++i) list.erase(list.size() - 1);
    }
    EXPECT_EQ(files, expectedFiles);
    EXPECT_EQ(version, cleanVersion);
  }

  // With a bundle, the unsafe names are listed in bundle.bd after the set's own files.
  Options bundle = smallOptions(root / "bundle");
  bundle.damage = "unsafe";
  generate(bundle);
  const auto names = *openContainer(root / "bundle" / "data" / "bundle.bd").lines();
  EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
            (std::vector<std::string>{"../x.bd", "/abs.bd", "a/../../x.bd", "..\\x.bd"}));
  // rfind at position 0 is a prefix test: every path found under root must start with root's own
  // path.
  for (const auto& e : fs::recursive_directory_iterator(root))
    EXPECT_TRUE(e.path().string().rfind(root.string(), 0) == 0) << e.path();
}

TEST(DatagenOutput, FixturesAreWhatTheirNamesSay) {
  const fs::path root = freshTestFolder();
  Options o = smallOptions(root);
  o.fixtures = true;
  generate(o);
  const fs::path f = root / "fixtures";
  // Zip payloads are unpacked below libFolder, which the checks on lib/assets and lib/evil then
  // read.
  ConfigManager::libFolder = root / "lib";

  auto empty = openContainer(f / "tag_empty.bd");
  // An empty tag still yields a payload of bytes.
  EXPECT_EQ(empty.tag, "");
  EXPECT_NE(empty.bytes(), nullptr);
  auto png = openContainer(f / "tag_png.bd");
  EXPECT_EQ(png.tag, ".png");
  // Byte 1 is 'P', the second byte of the PNG signature.
  EXPECT_EQ((*png.bytes())[1], 'P');
  // A final line break yields a last empty element, so two lines of text read as three.
  EXPECT_EQ(*openContainer(f / "list_final_line_break.bd").lines(), (std::vector<std::string>{"a", "b", ""}));
  // Invalid UTF-8 comes back holding U+FFFD, the replacement character, whose UTF-8 form is these
  // three bytes.
  EXPECT_NE(openContainer(f / "ht_invalid_utf8.bd").text()->find("\xEF\xBF\xBD"), std::string::npos);
  EXPECT_EQ(*openContainer(f / "zip_folder_and_file.bd").lines(),
            std::vector<std::string>{"fixture_folder/file.txt"});
  EXPECT_TRUE(fs::is_directory(root / "lib" / "assets" / "fixture_folder"));
  // Only the safe entry is listed, and nothing lands at lib/evil beside the assets folder.
  EXPECT_EQ(*openContainer(f / "zip_parent_entry.bd").lines(), std::vector<std::string>{"safe.txt"});
  EXPECT_FALSE(fs::exists(root / "lib" / "evil"));
  EXPECT_EQ(fs::file_size(f / "length_17.bd"), 17u);
  // These fixtures fail on opening with FormatError; the table with one cell short fails with
  // RangeError instead.
  for (const char* bad : {"length_17.bd", "record_3_bytes.bd", "tag_length_past_end.bd", "wrong_key.bd"})
    EXPECT_THROW(openContainer(f / bad), FormatError) << bad;
  EXPECT_THROW(openContainer(f / "td_one_cell_short.bd"), RangeError);
  // A column count that is not a number still opens, as a table of zero columns.
  auto badCount = openContainer(f / "td_column_count_not_number.bd");
  EXPECT_EQ(badCount.table()->colCount(), 0);
  auto self = openContainer(f / "chs#i18n_selfref.bd");
  // A text that refers to itself is left as its reference tag instead of being resolved.
  EXPECT_EQ(
      std::get<std::string>(self.table()->getFieldWithID(TdValue(std::string("Fixture_SelfRef")), "chs")),
      "<REF Fixture_SelfRef>");
  auto a = openContainer(f / "chs#i18n_conflict_a.bd");
  auto b = openContainer(f / "chs#i18n_conflict_b.bd");
  const TdValue key(std::string("Fixture_Conflict"));
  // The same key holds different chs texts in the two containers, and each container keeps its
  // own.
  EXPECT_NE(a.table()->getFieldWithID(key, "chs"), b.table()->getFieldWithID(key, "chs"));
}

// The small set stays small enough for an exhaustive check of every gear choice, and keeps every
// fixed id; the default set has the catalogue's sizes.
TEST(DatagenOutput, SizesAndFixedIds) {
  // Both sizes are generated in memory from seed 1234, without writing any files.
  for (SizeClass size : {SizeClass::Small, SizeClass::Default}) {
    const auto w = generateWorld(1234, size);
    const Sizes& z = w->sizes;
    // Armour is counted per part, indexed 0 to 4 in this five-slot array.
    int perPart[5] = {0, 0, 0, 0, 0};
    for (const auto& a : w->armor) ++perPart[a.part];
    std::set<std::int64_t> decoSkills;
    // Zero skill ids are empty slots of a decoration and are not counted.
    for (const auto& d : w->decorations)
      for (auto s : d.skill)
        if (s) decoSkills.insert(s);
    if (size == SizeClass::Small) {
      for (int n : perPart) EXPECT_LE(n, 5);
      EXPECT_LE(w->talismans.size(), 4u);
      for (const auto& list : w->weapons) EXPECT_LE(list.size(), 5u);
      EXPECT_LE(w->decorations.size(), 12u);
      EXPECT_LE(decoSkills.size(), 8u);
    } else {
      EXPECT_GE(w->skills.size(), 200u);
      EXPECT_GE(w->decorations.size(), 360u);
      EXPECT_GE(w->armorSeries.size(), 250u);
      EXPECT_GE(w->armor.size(), 1250u);
      EXPECT_GE(w->items.size(), 1600u);
      EXPECT_EQ(w->monsters.size(), 72u);
      EXPECT_GE(w->markers.size(), 2000u);
    }
    // In both sizes every weapon type has exactly weaponsPerType weapons.
    for (const auto& list : w->weapons) EXPECT_EQ(static_cast<int>(list.size()), z.weaponsPerType);
    for (std::int64_t id : {16777216, 6, 111, 16777230, 16777283, 16777312, 16777362, 16777407})
      EXPECT_NE(w->skill(id), nullptr) << id;
    std::set<std::int64_t> items;
    for (const auto& it : w->items) items.insert(it.id);
    for (std::int64_t id : kFixedItems) EXPECT_TRUE(items.count(id)) << id;
    for (std::int64_t id : kAmmoItems) EXPECT_TRUE(items.count(id)) << id;
    EXPECT_EQ(w->ammoItems.size(), 43u);
    for (int t = 0; t < kWeaponTypes; ++t)
      for (std::int64_t id : kArtianBases[t]) {
        bool found = false;
        for (const auto& wp : w->weapons[t]) found = found || wp.id == id;
        EXPECT_TRUE(found) << id;
      }
    std::set<std::int64_t> monsters;
    for (const auto& m : w->monsters) monsters.insert(m.id);
    for (std::int64_t id : {83902080, 83902130}) EXPECT_TRUE(monsters.count(id));
    EXPECT_LT(*monsters.begin(), 83886080);
  }
}

TEST(DatagenOutput, PresetsAndUserFixture) {
  const fs::path root = freshTestFolder();
  Options o = smallOptions(root);
  o.userFixture = (root / "user.json").string();
  generate(o);
  const json presets = readJson(root / "search_presets.json");
  // ASSERT stops the test at the first missing preset, so the reads below only touch presets that
  // exist.
  for (const char* name : {"easy", "easy-weapon", "medium", "hard", "infeasible", "large-limit"})
    ASSERT_TRUE(presets.contains(name));
  EXPECT_EQ(presets["easy"]["skill"].size(), 3u);
  EXPECT_EQ(presets["easy-weapon"]["skill"], presets["easy"]["skill"]);
  EXPECT_EQ(presets["easy-weapon"]["weapon"][0], 0);
  EXPECT_GE(presets["easy-weapon"]["weapon"][1], 1);
  EXPECT_EQ(presets["large-limit"]["max"], 20000);
  EXPECT_EQ(presets["medium"]["emptyslot"].size(), 8u);

  // The infeasible skill: no decoration, and asked above what the best gear gives.
  const auto w = generateWorld(o.seed, SizeClass::Small);
  const std::int64_t skill = presets["infeasible"]["skill"][0][0];
  const int wanted = presets["infeasible"]["skill"][0][1];
  ASSERT_NE(w->skill(skill), nullptr);
  EXPECT_LE(wanted, w->skill(skill)->levels);
  for (const auto& d : w->decorations) EXPECT_TRUE(d.skill[0] != skill && d.skill[1] != skill);
  // best adds up, for each of the five parts, the highest level of the skill in any of an armour's
  // seven skill slots; together with the best talisman level this is the most the gear gives, and
  // it must stay below the wanted level.
  int best = 0;
  for (int part = 0; part < 5; ++part) {
    int partBest = 0;
    for (const auto& a : w->armor)
      for (int k = 0; k < 7; ++k)
        if (a.part == part && a.skills[k] == skill)
          partBest = std::max(partBest, static_cast<int>(a.levels[k]));
    best += partBest;
  }
  int talisman = 0;
  for (const auto& t : w->talismans)
    for (int k = 0; k < 3; ++k)
      if (t.skill[k] == skill) talisman = std::max(talisman, t.level[k]);
  EXPECT_LT(best + talisman, wanted);

  const json user = readJson(o.userFixture);
  const auto& talismans = user["userTalismans"]["talismans"];
  ASSERT_EQ(talismans.size(), 50u);
  std::set<int> kinds;
  for (const auto& t : talismans)
    for (int s : t["slots"]) kinds.insert(s == 0 ? 0 : s <= 4 ? 1 : 2);
  EXPECT_EQ(kinds, (std::set<int>{0, 1, 2}));
  EXPECT_FALSE(user["userBase"]["decors"]["decors"].empty());
  EXPECT_EQ(user["userBase"]["wikis"]["wikis"][0].get<std::string>().rfind("app://", 0), 0u);
}

}  // namespace
