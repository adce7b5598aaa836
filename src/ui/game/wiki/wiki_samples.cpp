/*
 * Registers three sample pages of wiki widgets with UiSamples and builds them on demand from the
 * data set found beside the program. addWikiSamples stores the cache entry constructors in the
 * static sampleEntries(), and each page's wrapper assigns default shared colours before building.
 * Each page first calls loadWikiSampleData, which loads the data set once into a temporary library
 * folder and registers the stored entries; if that fails, the page is just a "no installed data
 * set" label. The pages then pick real row ids with firstId and lay their views out in a captioned
 * column through samplePage.
 */
#include "ui/game/wiki/wiki_samples.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/persist.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/sheet_table.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/kit_samples.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/wiki_assets.h"
#include "ui/shell/ui_samples.h"

namespace {

// The entries' constructors handed to addWikiSamples.
CacheClassFactories& sampleEntries() {
  // A function-local static, so the object exists on first use whichever of addWikiSamples or
  // loadWikiSampleData runs first; addWikiSamples overwrites it by assignment.
  static CacheClassFactories entries;
  return entries;
}

}  // namespace

namespace {

// The id of the first row of the table for which `wanted` holds, or 0.
std::int64_t firstId(const char* table, const std::function<bool(const DataTDRow&)>& wanted = nullptr) {
  // The result is 0 when the table is missing, when no row passes `wanted`, or when the passing
  // rows have no int64 id, so callers get 0 rather than an error.
  DataTD* td = ConfigManager::getTable(std::string(table) + ".td");
  if (td == nullptr) return 0;
  for (std::size_t i = 0; i < td->size(); ++i) {
    const DataTDRow& row = (*td)[i];
    try {
      // With no predicate every row passes, so the first row with an int64 id wins.
      if (wanted && !wanted(row)) continue;
    } catch (const std::exception&) {
      // A row whose predicate throws a std::exception is skipped like a row that fails the test,
      // and the search goes on with the next row.
      continue;
    }
    // The row id is a variant; a passing row whose id holds another type is passed over.
    if (const auto* id = std::get_if<std::int64_t>(&row.id())) return *id;
  }
  return 0;
}

// A page on the table background: a column of the views with a caption above each.
QWidget* samplePage(const std::vector<std::pair<QString, QWidget*>>& views) {
  auto* content = new QWidget();
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(4);
  for (const auto& [caption, view] : views) {
    // An empty caption adds no heading, but the view under it is still added, so several views can
    // share one heading.
    if (!caption.isEmpty()) column->addWidget(shared_wiki_widgets::buildWikiSubGroupWidget(caption));
    column->addWidget(view);
  }
  // The trailing stretch keeps the views packed at the top when the page is taller than its
  // content.
  column->addStretch(1);
  return scrolledSamplePage(content);
}

QWidget* noWikiData() {
  auto* label = new QLabel(QStringLiteral("no installed data set"));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QWidget* blocksSample() {
  if (!loadWikiSampleData()) return noWikiData();
  // Row id 0 is excluded here, since 0 is also what firstId returns when it finds nothing.
  const std::int64_t item =
      firstId("itemdata", [](const DataTDRow& r) { return r.id() != TdValue(std::int64_t{0}); });
  const std::int64_t monster = firstId("monsters");
  const std::int64_t quest = firstId("quests");
  PropertyOptions value;
  value.value = QStringLiteral("1200z");
  std::vector<QWidget*> children{
      SharedGame::buildProperty(QStringLiteral("Price"), value), SharedGame::buildRarityProperty(6),
      SharedGame::buildRelatedEntry(item, "itemdata", {}),
      SharedGame::buildRelatedEntry(monster, "monsters", {}), SharedGame::buildRelatedQuest(quest)};
  ItemMixOptions mix;
  return samplePage({
      {QString(), SharedGame::buildDetailGroup(QStringLiteral("Detail group"), children,
                                               "sample_wiki_blocks_group", nullptr)},
      {QStringLiteral("Item combination"), SharedGame::buildItemMix({item, 0}, {2, 1}, {item}, {1}, mix)},
      {QStringLiteral("Table, rates, stars"),
       SharedGame::buildSimpleTable(2, 3,
                                    [](int r, int c) -> SimpleCell {
                                      // Row 0 gives header cells "H<c>". Any other row gives the
                                      // text of c*10, so column 2 shows "20".
                                      if (r == 0)
                                        return SharedGame::buildHeaderCell(QStringLiteral("H%1").arg(c));
                                      return QStringLiteral("%1").arg(c * 10);
                                    })},
      {QString(), SharedGame::buildRate(100)},
      {QString(), SharedGame::buildRate(35)},
      {QString(), SharedGame::buildStars(5)},
      {QString(),
       SharedGame::buildTips(QStringLiteral("A tip with <b>bold</b> text."),
                             new StandardIconView(StandardIcon::book, 16, SharedColor::primaryColor))},
      {QStringLiteral("Collapsed group"),
       SharedGame::buildCollapseGroup(QStringLiteral("Collapsed"), nullptr, true)},
  });
}

QWidget* panelsSample() {
  if (!loadWikiSampleData()) return noWikiData();
  // The first armordata row with a non-zero skill id in slots 2 through 6, so the armour and
  // related-gear views have skills to show; any row whose test throws is skipped by firstId.
  const std::int64_t armor = firstId("armordata", [](const DataTDRow& r) {
    ArmorRow::rarity(r);
    for (int i = 2; i < 7; ++i)
      if (ArmorRow::skillId(r, i) != 0) return true;
    return false;
  });
  const DataTD* skills = ConfigManager::getTable("skillcommondata.td");
  const DataTDRow* seriesSkill = nullptr;
  if (skills != nullptr) {
    for (std::size_t i = 0; i < skills->size() && seriesSkill == nullptr; ++i) {
      const auto* levels = (*skills)[i].related("skilldata");
      // A series skill has a few levels; a long list would not fit the card.
      if (levels != nullptr && levels->size() >= 2 && levels->size() <= 3) seriesSkill = &(*skills)[i];
    }
  }
  // The id is 0 when no series skill was found or its id is not an int64.
  const std::int64_t skillId = seriesSkill == nullptr ? 0
                               : std::get_if<std::int64_t>(&seriesSkill->id())
                                   ? std::get<std::int64_t>(seriesSkill->id())
                                   : 0;
  const std::int64_t reward = firstId("monster_rewards");
  const std::int64_t item =
      firstId("itemdata", [](const DataTDRow& r) { return r.id() != TdValue(std::int64_t{0}); });
  // The item id is appended as the query value, so item 105 gives a URL ending in "id=105".
  const QString itemUrl = QStringLiteral("app://enddrawer/detail/itemdata?id=") + QString::number(item);

  std::vector<std::pair<QString, QWidget*>> views{
      {QStringLiteral("List rows"), shared_wiki_widgets::buildListTitle(
                                        shared_wiki_widgets::buildItemIcon(), QStringLiteral("List row"),
                                        itemUrl, [] {}, nullptr, false, false)},
      {QString(), shared_wiki_widgets::buildListTitle(
                      shared_wiki_widgets::buildItemIcon(), QStringLiteral("Choose mode, chosen"), itemUrl,
                      [] {}, [] {}, true, true)},
      {QString(), shared_wiki_widgets::buildListTitle(
                      shared_wiki_widgets::buildItemIcon(), QStringLiteral("Choose mode"), itemUrl, [] {},
                      [] {}, true, false)},
      {QStringLiteral("Armour piece"), shared_wiki_widgets::buildWikiSetArmor(armor)},
      {QStringLiteral("Related gear"), shared_wiki_widgets::buildRelatedSkillGears(
                                           armor, "armordata", 7, &ArmorRow::skillId, &ArmorRow::skillLevel,
                                           {.slotsFunc = nullptr, .value = QStringLiteral("+2")})},
  };
  // The two skill views are added only when a series skill exists; the other views are added even
  // when their ids came back as 0.
  if (seriesSkill != nullptr) {
    views.emplace_back(QStringLiteral("Series skill"),
                       shared_wiki_widgets::buildWikiSetSkill(*seriesSkill, 5));
    views.emplace_back(QStringLiteral("Skill level"),
                       shared_wiki_widgets::buildWikiSkillLevelText(skillId, 1, nullptr, false));
  }
  views.emplace_back(QStringLiteral("Monster material"),
                     shared_wiki_widgets::buildWikiMonsterMat(reward, {0, 1}));
  views.emplace_back(QStringLiteral("Dropped items"), shared_wiki_widgets::buildDropMaterial(item, 1, 100));
  views.emplace_back(QString(), shared_wiki_widgets::buildDropMaterial(item, 3, 5));
  // Three bow coating rows with different flag pairs: both set, only the first, and neither.
  views.emplace_back(QStringLiteral("Bow coatings"), shared_wiki_widgets::buildWikiBowAmmo(1, true, true));
  views.emplace_back(QString(), shared_wiki_widgets::buildWikiBowAmmo(2, true, false));
  views.emplace_back(QString(), shared_wiki_widgets::buildWikiBowAmmo(3, false, false));
  views.emplace_back(QStringLiteral("Paragraph"),
                     shared_wiki_widgets::buildWikiHtml(QStringLiteral("A centred <b>paragraph</b>.")));
  return samplePage(views);
}

QWidget* rowsSample() {
  if (!loadWikiSampleData()) return noWikiData();
  std::vector<QWidget*> sheetRows;
  for (int r = 0; r < 3; ++r) {
    std::vector<QWidget*> cells;
    for (int c = 0; c < 6; ++c) {
      // Cell text is (r+1)*(c+2)*5, so row 0, column 0 shows 10 and row 2, column 5 shows 105; the
      // fixed width of 30 lines the columns up across rows.
      auto* cell = new QLabel(QString::number((r + 1) * (c + 2) * 5));
      cell->setAlignment(Qt::AlignCenter);
      cell->setFixedWidth(30);
      cells.push_back(cell);
    }
    // The last argument is false only for the middle row (r == 1), so one row differs from the
    // other two.
    sheetRows.push_back(
        SheetRow::build(cells, SheetRow::buildCommonRowHeader(QStringLiteral("Part %1").arg(r + 1)), r != 1));
  }
  auto* footerLabel = new QLabel(QStringLiteral("Footer"));
  // The label's text colour is set through its palette to the contrast colour, so the footer text
  // shows in that colour on the button.
  QPalette footerPalette = footerLabel->palette();
  footerPalette.setColor(QPalette::WindowText, SharedColor::contrastColor);
  footerLabel->setPalette(footerPalette);
  return samplePage({
      {QString(), shared_wiki_widgets::buildWikiGroupWidget(QStringLiteral("Section heading"))},
      {QStringLiteral("Parameter chips"),
       shared_wiki_widgets::buildParamValue(shared_wiki_widgets::buildSkillIcon(), QStringLiteral("230"))},
      {QString(),
       shared_wiki_widgets::buildParamValue(shared_wiki_widgets::buildItemIcon(), QStringLiteral("12%"),
                                            QColor::fromRgba(0xFFFF9800), 120)},
      {QString(), shared_wiki_widgets::buildParamWidget(shared_wiki_widgets::buildSkillIcon(),
                                                        new QLabel(QStringLiteral("view value")))},
      {QString(), shared_wiki_widgets::buildEmptyValue()},
      {QStringLiteral("Sub items"),
       shared_wiki_widgets::buildSubItem(shared_wiki_widgets::buildSkillIcon(), QStringLiteral("Sub item"))},
      {QString(), shared_wiki_widgets::buildSubItem()},
      {QString(), shared_wiki_widgets::buildHorizonSeparator()},
      {QStringLiteral("Sheet table"), new SheetTable(sheetRows, 400)},
      {QStringLiteral("Footer button"),
       shared_wiki_widgets::buildFooterButton(
           footerLabel, [] {}, SharedColor::primaryColor, shared_wiki_widgets::buildItemIcon())},
  });
}

}  // namespace

bool loadWikiSampleData() {
  // The set is loaded once, and again when something installed another one since. The entries
  // are registered at every call: samples added after the first load bring entries of their own.
  static std::optional<std::filesystem::path> loadedRoot;
  // The data is not reloaded when a set is already loaded and the installed root is still the one
  // loaded; if another set has been installed since, the roots differ and the full load runs
  // again.
  if (loadedRoot && AssetBundle::installed() && AssetBundle::installed()->root() == *loadedRoot) {
    Cache::registerEntries(sampleEntries());
    return true;
  }
  // The temporary directory is static, so it and the library folder inside it last until the
  // program exits; if it cannot be created, nothing is loaded.
  static QTemporaryDir lib;
  if (!lib.isValid()) return false;
  try {
    // The set is looked up beside the program's own directory, so the samples do not depend on the
    // working directory.
    AssetBundle::setInstalledRoot(
        AssetBundle::locateBeside(QCoreApplication::applicationDirPath().toStdString()));
    ConfigManager::libFolder = std::filesystem::path(lib.path().toStdString());
    // The library folder gets an assets subfolder before the data is reloaded.
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    // The set inside the folder found beside the program, whatever an earlier load pointed at.
    ConfigManager::inputs.dataAssetFolder = DataSetInputs{}.dataAssetFolder;
    ConfigManager::inputs.appLang = "chs";
    ConfigManager::inputs.dataLang = "chs";
    ConfigManager::inputs.secondDataLang = "en";
    I18nManager::cachedInterfaceFiles = {"#i18n_refstatus", "#i18n_refequipment"};
    // Data, then translations, then local caches and the cache tables are reset before relations
    // are preloaded, so no table cached by an earlier load survives.
    ConfigManager::reloadData();
    I18nManager::reloadI18n();
    Local::resetCaches();
    Cache::setTableSource(nullptr);
    Cache::tables = {};
    Cache::preloadRelations();
  } catch (const std::exception& e) {
    // On any std::exception the failure is logged and false is returned; loadedRoot is left unset,
    // so the next call tries the full load again.
    wiki_detail::wikiLog().warning(std::string("sample data: ") + e.what());
    return false;
  }
  // A store is created only when none has been set, so a preferences store installed elsewhere is
  // kept.
  if (!persist::sp) persist::sp = std::make_shared<MemoryPreferencesStore>();
  Cache::registerEntries(sampleEntries());
  // The root is recorded only after every step has succeeded, which is what lets the early return
  // above skip later loads.
  loadedRoot = AssetBundle::installed()->root();
  return true;
}

void addWikiSamples(const CacheClassFactories& entries) {
  // The entries are copied into the static before any page exists, because loadWikiSampleData
  // registers whatever that static holds when a page is built.
  sampleEntries() = entries;
  const std::pair<const char*, QWidget* (*)()> samples[] = {
      {"wiki.blocks", blocksSample}, {"wiki.panels", panelsSample}, {"wiki.rows", rowsSample}};
  for (const auto& [name, build] : samples) {
    // The function pointer is captured by value. The wrapper assigns default shared colours only
    // when none have been assigned, so a scheme chosen earlier is kept, and this happens before
    // the page reads any SharedColor value.
    UiSamples::add(QLatin1String(name), [build] {
      if (!SharedColor::assigned()) SharedColor::assignDefaults();
      return build();
    });
  }
}
