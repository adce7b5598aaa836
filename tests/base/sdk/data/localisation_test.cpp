// The localisation maps: which table fills which map, and the lookups over them.

#include <gtest/gtest.h>

#include "base/sdk/formats/encryption.h"
#include "data_set_fixture.h"

class Localisation : public DataSetTest {
 protected:
  // Puts a localisation table straight into the load cache, as a load would.
  static void loadTable(const std::string& id, const std::vector<std::string>& langs,
                        const std::vector<std::vector<std::string>>& rows) {
    BDData data = Encryption::parse(i18nTable(langs, rows));
    ConfigManager::loadCache().put(id, DataObject{std::get<std::shared_ptr<DataTD>>(std::move(data.object))});
  }
  static void languages(const std::string& a, const std::string& d, const std::string& s) {
    ConfigManager::inputs.appLang = a;
    ConfigManager::inputs.dataLang = d;
    ConfigManager::inputs.secondDataLang = s;
  }
  static std::string tr(const std::string& key, I18nManager::Options options = {}) {
    return I18nManager::localize(key, options);
  }
};

TEST_F(Localisation, MissingOrEmptyTextFallsBack) {
  languages("chs", "chs", "chs");
  loadTable("chs#i18n_ui.td", {"chs"}, {{"k_empty", ""}, {"k_both_empty", ""}, {"k_full", "你好"}});
  loadTable("en#i18n_ui.td", {"chs"}, {});
  I18nManager::reloadI18n();
  I18nManager::cachedi18nFallback["k_empty"] = "Hello";
  I18nManager::cachedi18nFallback["k_both_empty"] = "";

  EXPECT_EQ(tr("k_full"), "你好");
  EXPECT_EQ(tr("k_empty"), "Hello*");
  EXPECT_EQ(tr("k_both_empty"), "*");
  EXPECT_EQ(tr("k_none", {.defaultValue = "默认"}), "默认");
  EXPECT_EQ(tr("k_none"), "k_none");
  EXPECT_TRUE(I18nManager::hasKey("k_empty"));
  EXPECT_TRUE(I18nManager::hasKey("k_both_empty"));
  EXPECT_FALSE(I18nManager::hasKey("k_none"));
}

TEST_F(Localisation, SecondNeverUsesTheCurrentMap) {
  languages("chs", "chs", "en");
  loadTable("chs#i18n_item.td", {"chs"}, {{"name_1", "石头"}, {"name_2", "木头"}});
  loadTable("en#i18n_item.td", {"en"}, {{"name_1", "Stone"}});
  I18nManager::reloadI18n();

  EXPECT_EQ(tr("name_1", {.second = true}), "Stone");
  EXPECT_EQ(tr("name_2", {.second = true}), "name_2");
  EXPECT_EQ(tr("name_2", {.defaultValue = "d", .second = true}), "d");
  // D "chs", S "en": the "en" data table went to the second map, not to the fallback.
  EXPECT_TRUE(I18nManager::cachedi18nFallback.empty());
}

TEST_F(Localisation, TablesRouteToTheirMaps) {
  DataLogCapture log;
  languages("en", "chs", "chs");  // A = "en", D = S = "chs"
  ConfigManager::loadCache().put("skills.td", DataObject{std::make_shared<DataTD>()});
  loadTable("en#i18n_ui.td", {"en"}, {{"ui_ok", "OK"}});
  loadTable("chs#i18n_ui.td", {"chs"}, {{"ui_ok", "好"}});  // passed the filter by D, never used
  loadTable("chs#i18n_skill.td", {"chs", "en"}, {{"skill_1", "攻击", "Attack"}});
  loadTable("en#i18n_skill.td", {"chs", "en"}, {{"skill_1", "攻击!", "Attack!"}});
  loadTable("cht#i18n_skill.td", {"cht"}, {{"skill_1", "攻擊"}});  // no language of ours
  ConfigManager::loadCache().put("zz.td", DataObject{std::make_shared<DataTD>()});

  I18nManager::reloadI18n();

  EXPECT_EQ(I18nManager::cachedi18n, (I18nManager::TextMap{{"ui_ok", "OK"}, {"skill_1", "攻击"}}));
  EXPECT_TRUE(I18nManager::cachedSecondi18n.empty());  // A = D = S would leave it empty too
  // "en" data tables fill the fallback from column D.
  EXPECT_EQ(I18nManager::cachedi18nFallback.at("skill_1"), "攻击!");
  // Every localisation table left the load cache; the others keep their order.
  EXPECT_EQ(loadedIds(), (std::vector<std::string>{"skills.td", "zz.td"}));
  EXPECT_TRUE(log.has("FINEST [Dizezo] 加载界面本地化数据[en]: en#i18n_ui.td"));
  EXPECT_TRUE(log.has("FINEST [Dizezo] 加载数据本地化数据[chs]: chs#i18n_skill.td"));
  EXPECT_TRUE(log.has("FINEST [Dizezo] 加载备用数据本地化数据[chs]: en#i18n_skill.td"));
}

TEST_F(Localisation, SameLanguageEverywhereLeavesTheSecondMapEmpty) {
  languages("chs", "chs", "chs");
  loadTable("chs#i18n_ui.td", {"chs"}, {{"ui_ok", "好"}});
  loadTable("chs#i18n_item.td", {"chs"}, {{"item_1", "石头"}});
  I18nManager::reloadI18n();
  EXPECT_EQ(I18nManager::cachedi18n.size(), 2u);
  EXPECT_TRUE(I18nManager::cachedSecondi18n.empty());
}

TEST_F(Localisation, InterfaceFallbackReadsColumnOfTheApplicationLanguage) {
  DataLogCapture log;
  languages("chs", "en", "en");  // A "chs", D "en"
  loadTable("en#i18n_ui.td", {"en", "chs"}, {{"ui_a", "A", "甲"}});
  loadTable("en#i18n_refstatus.td", {"en"}, {{"ui_b", "B"}});  // no "chs" column
  I18nManager::reloadI18n();

  EXPECT_EQ(I18nManager::cachedi18nFallback.at("ui_a"), "甲");
  EXPECT_EQ(I18nManager::cachedi18nFallback.at("ui_b"), "");
  EXPECT_EQ(tr("ui_b"), "*");
  EXPECT_TRUE(log.has("FINEST [Dizezo] 加载备用界面本地化数据[chs]: en#i18n_ui.td"));
}

TEST_F(Localisation, FallbackSurvivesAReload) {
  languages("chs", "chs", "chs");
  loadTable("chs#i18n_item.td", {"chs"}, {{"item_1", "石头"}});
  loadTable("en#i18n_item.td", {"chs"}, {{"item_1", "Stone"}, {"item_2", "Wood"}});
  I18nManager::reloadI18n();
  EXPECT_EQ(tr("item_1"), "石头");

  languages("jp", "jp", "jp");
  loadTable("jp#i18n_item.td", {"jp"}, {{"item_3", "鉄"}});
  loadTable("en#i18n_item.td", {"jp"}, {{"item_1", "Ishi"}});
  I18nManager::reloadI18n();

  EXPECT_FALSE(I18nManager::cachedi18n.contains("item_1"));  // the current map was refilled
  EXPECT_EQ(tr("item_1"), "Ishi*");                          // replaced in the fallback
  EXPECT_EQ(tr("item_2"), "Wood*");                          // kept from the earlier load
  EXPECT_EQ(tr("item_3"), "鉄");
}

TEST_F(Localisation, ArgumentsAreFormattedAndFailuresKeepTheText) {
  languages("en", "en", "en");
  loadTable("en#i18n_ui.td", {"en"}, {{"progress", "[%d/%d]"}, {"pct", "100%"}});
  I18nManager::reloadI18n();

  EXPECT_EQ(tr("progress", {.args = FormatArgs{3, 10}}), "[3/10]");
  EXPECT_EQ(tr("progress", {.args = FormatArgs{std::string("x")}}), "[%d/%d]");
  EXPECT_EQ(tr("progress"), "[%d/%d]");  // without args nothing is formatted
  EXPECT_EQ(tr("pct", {.args = FormatArgs{}}), "100%");
  EXPECT_EQ(tr("missing %s", {.args = FormatArgs{std::string("key")}}), "missing key");
}

// Before a load, the interface table of the application language comes straight from the
// installed set: what the loading view shows is already in that language.
TEST_F(Localisation, PreloadPutsTheInstalledInterfaceTextsInPlace) {
  DataLogCapture log;
  writeFile(dataFolder() / "jp#i18n_ui.bd", i18nTable({"jp"}, {{"tab_home", "ホーム"}}));
  writeFile(dataFolder() / "en#i18n_ui.bd", i18nTable({"jp"}, {{"tab_home", "Home"}, {"tab_me", "Me"}}));
  // What the previous language's load left.
  I18nManager::cachedi18n["tab_home"] = "首页";
  I18nManager::cachedi18n["data_only"] = "数据";
  I18nManager::cachedSecondi18n["data_only"] = "data";

  I18nManager::preloadInterface(*AssetBundle::installed(), "assets/data", "jp");
  EXPECT_EQ(tr("tab_home"), "ホーム");
  EXPECT_EQ(tr("tab_me"), "Me*");  // the "en" table as the fallback
  // Nothing of the old language stays in sight until the load refills the maps.
  EXPECT_FALSE(I18nManager::cachedi18n.contains("data_only"));
  EXPECT_TRUE(I18nManager::cachedSecondi18n.empty());

  // A language without an installed table: defaults until the load, and a line in the log.
  I18nManager::preloadInterface(*AssetBundle::installed(), "assets/data", "ko");
  EXPECT_EQ(tr("tab_home", {.defaultValue = "首页"}), "Home*");
  EXPECT_TRUE(log.hasPrefix("FINE [Dizezo] 界面本地化数据预读失败: [assets/data/ko#i18n_ui.bd]"));
}
