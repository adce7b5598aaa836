/*
 * Checks the placeholder pictures against the asset manifest and the list of names the assetgen
 * tool drew. The fixture reads both once per test and shares them with every check. Kit rows must
 * be drawn at their listed size and must own their folders. Data rows must come only from the
 * built data set. The default data set is loaded as the program loads it, and every icon name its
 * rows lead to must be installed. Further checks cover nine-slice borders, marker icons in the
 * atlas, byte-identical output from two runs, and the manifest parser's row checks.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtGui/QImageReader>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "asset_manifest.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/map_row.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/otomo_row.h"
#include "domain/gamedata/quest_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "kit_test_support.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/wiki_assets.h"

namespace {

class PlaceholderAssets : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    manifest = readAssetManifest(OLLARO_ASSET_MANIFEST);
    // The message is streamed only when the assertion fails, so front() is read only when there is
    // at least one error.
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    std::istringstream list(readWholeFile(OLLARO_KIT_ASSET_LIST));
    // Each line of the kit asset list becomes one name; a repeated line collapses into a single
    // entry of the set.
    for (std::string line; std::getline(list, line);) drawn.insert(line);
  }
  // Linear search that returns the first row with this exact name, or nullptr when the manifest
  // has none.
  const AssetRow* row(const std::string& name) const {
    for (const AssetRow& r : manifest.rows) {
      if (r.name == name) return &r;
    }
    return nullptr;
  }
  AssetManifest manifest;
  std::set<std::string> drawn;
};

TEST_F(PlaceholderAssets, EveryKitNameIsDrawnAtItsSizeByAssetgenOnly) {
  int kit = 0;
  for (const AssetRow& r : manifest.rows) {
    SCOPED_TRACE(r.name);
    // A row written by the data set must not also appear in assetgen's list; such rows skip the
    // size check.
    if (r.writer == AssetRow::Writer::data) {
      EXPECT_EQ(drawn.count(r.name), 0u) << "a data picture has one writer: the data set";
      continue;
    }
    ++kit;
    EXPECT_EQ(drawn.count(r.name), 1u);
    QImageReader reader(buildAssets() + "/" + QString::fromStdString(r.fileName()));
    EXPECT_EQ(reader.size(), QSize(r.width, r.height));
  }
  // Every kit row was looked up in the drawn list, so equal counts also mean the list holds no
  // name beyond the kit rows.
  EXPECT_EQ(static_cast<size_t>(kit), drawn.size());
  // The names the kit's own code loads are all there.
  for (const char* name : {"base/item_questionmark", "ui/bg.jpg", "ui/stroke_icon_bg_10", "ui/ui_button_back",
                           "common/ui_checkbox_on", "gameui/icon_slot4_filled4", "game/afflicted_big",
                           "img_icon_weapon_rel/img_icon_rapid_mark", "items/item_eff", "ui/tab_item_me"}) {
    EXPECT_TRUE(row(name)) << name;
  }
}

TEST_F(PlaceholderAssets, KitFoldersHoldOnlyWhatAssetgenDrew) {
  // A file there that assetgen did not draw would have a second writer.
  int files = 0;
  for (const char* folder :
       {"ui", "common", "base", "gameui", "game", "status", "img_icon_weapon_rel", "game_logo"}) {
    QDirIterator it(buildAssets() + "/" + folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // Strips the root and its slash, so "<root>/ui/a.png" becomes "ui/a" and "<root>/ui/bg.jpg"
      // stays "ui/bg.jpg", matching names in the list; the length test leaves a bare ".png" whole.
      std::string name = it.next().mid(buildAssets().size() + 1).toStdString();
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
      EXPECT_EQ(drawn.count(name), 1u) << name;
      ++files;
    }
  }
  // Keeps the test from passing with nothing checked when the folders are missing or empty.
  EXPECT_GT(files, 100);
}

TEST_F(PlaceholderAssets, NineSlicePicturesContainTheirCentre) {
  for (const SharedImage::NineSliceAsset& a : SharedImage::nineSliceAssets()) {
    SCOPED_TRACE(a.name);
    const AssetRow* r = row(a.name);
    ASSERT_TRUE(r);
    // The manifest's slice values must equal the centre in left, top, right, bottom order.
    const auto slice = r->slice();
    ASSERT_TRUE(slice);
    EXPECT_EQ(*slice, (std::vector<int>{a.centre.left, a.centre.top, a.centre.right, a.centre.bottom}));
    const QSize size = QImageReader(buildAssets() + "/" + QString::fromStdString(r->fileName())).size();
    EXPECT_LT(a.centre.left, a.centre.right);
    EXPECT_LT(a.centre.top, a.centre.bottom);
    // A border on every side the centre names: right of "right" and below "bottom" too.
    EXPECT_GT(size.width(), a.centre.right);
    EXPECT_GT(size.height(), a.centre.bottom);
  }
  // This background is only required to be at least 296 by 153 pixels.
  EXPECT_GE(QImageReader(buildAssets() + "/common/table_bg.png").size().width(), 296);
  EXPECT_GE(QImageReader(buildAssets() + "/common/table_bg.png").size().height(), 153);
}

TEST_F(PlaceholderAssets, DataPicturesExistOnceTheDataSetIsBuilt) {
  // The data pictures exist only in a build tree where the data set was built, so without its
  // bundle the test is skipped, not failed.
  if (!QFile::exists(buildAssets() + "/data/bundle.bd")) {
    GTEST_SKIP() << "no data set in this build tree";
  }
  for (const AssetRow& r : manifest.rows) {
    if (r.writer != AssetRow::Writer::data) continue;
    EXPECT_TRUE(QFile::exists(buildAssets() + "/" + QString::fromStdString(r.fileName()))) << r.name;
  }
}

// The installed default set, loaded as the program loads it, with its relations linked.
bool loadDefaultSet() {
  const std::filesystem::path root(OLLARO_BUILD_ROOT);
  // Returns false before touching any global state, so callers can skip cleanly.
  if (!std::filesystem::exists(root / "assets" / "data" / "bundle.bd")) return false;
  // A fresh scratch lib folder keeps files from earlier runs out of the reload.
  ConfigManager::libFolder = freshTestFolder() / "lib";
  std::filesystem::create_directories(ConfigManager::libFolder / "assets");
  AssetBundle::setInstalledRoot(root);
  ConfigManager::inputs = DataSetInputs{};
  ConfigManager::reloadData();
  // The cache's source and tables are reset before relations are preloaded, so the links are built
  // from the set just reloaded.
  Cache::setTableSource(nullptr);
  Cache::tables = {};
  Cache::preloadRelations();
  return true;
}

const DataTD& dataTable(const std::string& name) {
  const DataTD* td = ConfigManager::getTable(name + ".td");
  // Throws instead of returning null, so a missing table fails the test with the table's name.
  if (td == nullptr) throw std::runtime_error("the default set has no table " + name);
  return *td;
}

std::int64_t intCell(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  // A missing cell and a cell holding a non-integer value both throw, naming the column.
  if (cell == nullptr || !std::holds_alternative<std::int64_t>(*cell))
    throw std::runtime_error("no integer in " + std::string(column));
  return std::get<std::int64_t>(*cell);
}

// Every picture the interface shows for a row of the default set is installed: the names come from
// the rows through the same accessors and kit functions the pages call, so a number the data
// holds but no writer drew shows up here rather than as a question mark in the program.
TEST_F(PlaceholderAssets, EveryIconTheDefaultSetNamesIsInstalled) {
  if (!loadDefaultSet()) GTEST_SKIP() << "no installed data set: build the dataset_default target";

  // emplace keeps the first entry, so a name reached from several rows reports the first table and
  // row that named it.
  std::map<QString, std::string> named;  // picture name → the first table and row that named it
  const auto add = [&](const QString& name, const std::string& from) { named.emplace(name, from); };
  using RowIcon = std::function<QString(const DataTDRow&)>;  // a null name: the row shows no icon
  const auto q = [](const std::string& s) { return QString::fromStdString(s); };
  const auto n = [](std::int64_t v) { return QString::number(v); };
  const std::vector<std::pair<std::string, RowIcon>> rowIcons = {
      {"itemdata", [&](const DataTDRow& r) { return q(ItemRow::icon(r).name); }},
      {"monsters", [&](const DataTDRow& r) { return q(MonsterRow::icon(r).name); }},
      {"skillcommondata", [&](const DataTDRow& r) { return q(SkillRow::icon(r).name); }},
      // The set keeps one companion weapon of an unknown attack kind, which has no icon.
      {"otomoweapondata",
       [&](const DataTDRow& r) {
         // A null QString marks the row as having no icon and is skipped below. An empty but
         // non-null name would still be added and fail the final check.
         return OtomoRow::weaponType(r) ? q(OtomoRow::weaponIcon(r).name) : QString();
       }},
      {"otomoarmordata", [&](const DataTDRow& r) { return q(OtomoRow::armorIcon(r).name); }},
      {"armordata",
       [](const DataTDRow& r) { return shared_wiki_widgets::armorIconName(int(ArmorRow::armorType(r))); }},
      {"accessorydata",
       [](const DataTDRow& r) {
         // The decoration's size cell is read as an integer and passed to the kit's naming
         // function.
         return shared_wiki_widgets::decorIconName(int(std::get<std::int64_t>(*DecorRow::size(r))));
       }},
      {"quests", [](const DataTDRow& r) { return shared_wiki_widgets::questIconName(QuestRow::type(r)); }},
      {"map_markers", [&](const DataTDRow& r) { return q(MapRow::getIconName(r, true)); }},
      // Entries whose pages form the name from one column.
      {"medaldata",
       [&](const DataTDRow& r) { return "img_icon_medal/img_icon_medal_" + n(intCell(r, "_MedalId") - 1); }},
      {"mealdata",
       [&](const DataTDRow& r) { return "img_icon_item/img_icon_item_" + n(intCell(r, "_ItemIcon")); }},
      {"mealskilldata",
       [&](const DataTDRow& r) { return "img_icon_misc/img_icon_misc_" + n(intCell(r, "_SkillIcon")); }},
      {"wp05musicskilltonecolortable",
       [&](const DataTDRow& r) {
         const std::int64_t icon = intCell(r, "icon_id");
         // An icon_id of 0 maps to 216 and any other value is offset by 141; for example, 5 gives
         // img_icon_misc_146.
         return "img_icon_misc/img_icon_misc_" + n(icon == 0 ? 216 : icon + 141);
       }},
  };
  for (const auto& [table, icon] : rowIcons) {
    const DataTD& td = dataTable(table);
    EXPECT_GT(td.size(), 0u) << table;
    for (std::size_t i = 0; i < td.size(); ++i) {
      // Each row's name is built by the same accessor or kit function the page uses for that
      // table.
      const QString name = icon(td[i]);
      if (!name.isNull()) add(name, table + " row " + std::to_string(i));
    }
  }
  // Weapons: the type's icon and the icon of each element they carry.
  for (WeaponType type : kWeaponTypes) {
    const std::string table(weaponTypeName(type));
    const DataTD& td = dataTable(table);
    for (std::size_t i = 0; i < td.size(); ++i) {
      const DataTDRow& r = td[i];
      const std::string from = table + " row " + std::to_string(i);
      // Every weapon row adds its type icon and its first element's icon, and adds a second
      // element's icon only when hasTwoElement returns a non-empty vector.
      add(shared_wiki_widgets::weaponIconName(int(WeaponRow::weaponType(r))), from);
      add(SharedGame::elementIconName(int(WeaponRow::element(r)[0]), true), from);
      const std::vector<std::int64_t> second = WeaponRow::hasTwoElement(r);
      if (!second.empty()) add(SharedGame::elementIconName(int(second[0]), true), from);
    }
  }
  // The fixed numbers the pages ask for: stat icons, elements of both kinds, the build presets.
  for (int stat : {0, 1, 2, 3, 4, 5, 7, 8, 10, 12, 13, 21})
    add(SharedGame::getGameIconName(stat), "stat icon");
  // Covers elements 0 through 9 in both the plain and the weapon form.
  for (int element = 0; element <= 9; ++element) {
    add(SharedGame::elementIconName(element, false), "element");
    add(SharedGame::elementIconName(element, true), "weapon element");
  }
  for (const auto& [id, name] : shared_widgets::iconPresetNames()) add(name, "icon preset");

  for (const auto& [name, from] : named) {
    // The name must be non-empty and resolve to itself rather than to another name, and its PNG
    // must exist. The message says which row named it.
    EXPECT_TRUE(!name.isEmpty() && AssetPaths::resolve(name) == name &&
                QFile::exists(AssetPaths::pngPath(name)))
        << name.toStdString() << " (named by " << from << ")";
  }
}

// The map view draws marker icons from the icon atlas by the frame name of the row.
TEST_F(PlaceholderAssets, EveryMarkerIconIsAFrameOfTheIconAtlas) {
  if (!loadDefaultSet()) GTEST_SKIP() << "no installed data set: build the dataset_default target";
  QFile atlas(buildAssets() + "/texturesheets/icons.json");
  ASSERT_TRUE(atlas.open(QIODevice::ReadOnly));
  // A missing "frames" key yields an empty object, so every marker below would fail rather than
  // the test passing.
  const QJsonObject frames = QJsonDocument::fromJson(atlas.readAll()).object().value("frames").toObject();
  const DataTD& markers = dataTable("map_markers");
  ASSERT_GT(markers.size(), 0u);
  for (std::size_t i = 0; i < markers.size(); ++i) {
    // The atlas keys frames with ".png" appended to the marker's icon name.
    const QString frame = QString::fromStdString(MapRow::getIconName(markers[i]) + ".png");
    EXPECT_TRUE(frames.contains(frame)) << frame.toStdString();
  }
}

TEST_F(PlaceholderAssets, TwoRunsGiveIdenticalBytes) {
  const auto root = freshTestFolder();
  QStringList outs;
  for (const char* run : {"a", "b"}) {
    const QString out = QString::fromStdString((root / run).string());
    QProcess gen;
    gen.start(OLLARO_ASSETGEN, {"--manifest", OLLARO_ASSET_MANIFEST, "--out", out});
    // Each run is given at most 60 s to finish.
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    outs << out;
  }
  int files = 0;
  QDirIterator it(outs[0], QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString a = it.next();
    // The same relative path under the second run's folder, found by swapping the first folder's
    // prefix.
    const QString b = outs[1] + a.mid(outs[0].size());
    EXPECT_EQ(readWholeFile(a.toStdString()), readWholeFile(b.toStdString())) << a.toStdString();
    ++files;
  }
  // Ties the number of files one run writes to the number of names assetgen's list holds.
  EXPECT_EQ(static_cast<size_t>(files), drawn.size());
}

TEST(AssetManifestText, RowsAreCheckedWhenRead) {
  // Mixes well-formed lines with malformed ones: a repeated name, a path climbing out with "..", a
  // size that is not WxH, and an unknown writer.
  const AssetManifest m = parseAssetManifest(
      "# comment\n"
      "kit  ui/a   glyph 10x10 shape=question color=#ff0000\n"
      "data img_icon_item/img_icon_item_1\n"
      "kit  ui/a   glyph 10x10\n"
      "kit  ../b   glyph 10x10\n"
      "kit  ui/c   glyph tenbyten\n"
      "both ui/d\n");
  // Only three rows survive parsing, and the first keeps its color parameter. The data row needs
  // neither a shape nor a size.
  ASSERT_EQ(m.rows.size(), 3u);
  EXPECT_EQ(m.rows[0].param("color"), "#ff0000");
  EXPECT_EQ(m.rows[1].writer, AssetRow::Writer::data);
  // The parser records each rejected line as an error instead of stopping at the first one.
  EXPECT_EQ(m.errors.size(), 4u);
}

}  // namespace
