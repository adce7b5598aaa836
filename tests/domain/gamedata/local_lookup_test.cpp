#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/load_cache.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/localization_keys.h"
#include "game_tables.h"
#include "local_texts.h"
#include "support/console_capture.h"
#include "support/scratch_folder.h"

namespace {

// --- Lookup -------------------------------------------------------------------------------------

TEST(LocalLookup, MissingKeyGivesTheDefaultOrNothing) {
  LocalTexts texts;
  EXPECT_EQ(Local::tr("loc_qyrn_nowhere"), "");
  EXPECT_EQ(Local::tr("loc_qyrn_nowhere", {.def = "默认"}), "默认");
  texts.current("loc_qyrn_here", "这里");
  EXPECT_EQ(Local::tr("loc_qyrn_here", {.def = "默认"}), "这里");
}

TEST(LocalLookup, EmptyOrMissingTextFallsBackToEnglishMarked) {
  LocalTexts texts;
  texts.current("k_empty", "").english("k_empty", "Empty");
  texts.current("k_current", "当前").english("k_current", "Current");
  texts.second("k_second", "Zweite").english("k_second", "Second");
  texts.second("k_second_empty", "").english("k_second_empty", "Fallback");
  EXPECT_EQ(Local::tr("k_empty"), "Empty*");
  EXPECT_EQ(Local::tr("k_current"), "当前");
  // The second flag reads the second-language table, never the current one.
  EXPECT_EQ(Local::tr("k_second", {.second = true}), "Zweite");
  EXPECT_EQ(Local::tr("k_second_empty", {.second = true}), "Fallback*");
  EXPECT_EQ(Local::tr("k_current", {.second = true}), "Current*");
  EXPECT_EQ(Local::tr("k_second"), "Second*");
}

TEST(LocalLookup, PercentsWithoutArguments) {
  LocalTexts texts;
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"100%%", "100%"},
      {"%%%%", "%%"},
      {"%d个", "%d个"},
      {"剩余%s", "剩余%s"},
      // A conversion without its argument leaves the whole text unformatted.
      {"%d%%", "%d%%"},
      {"50%", "50%"},
  };
  for (const auto& c : cases) {
    texts.current("k", c.text);
    EXPECT_EQ(Local::tr("k"), c.expected) << c.text;
  }
}

TEST(LocalLookup, ArgumentsGoThroughTheBoundsCheckedFormatter) {
  LocalTexts texts;
  texts.current("k", "%d/%d");
  EXPECT_EQ(Local::tr("k", {.args = FormatArgs{std::int64_t{3}}}), "3/");
  EXPECT_EQ(Local::tr("k", {.args = FormatArgs{std::int64_t{1}, std::int64_t{2}, std::int64_t{3}}}), "1/2");
  EXPECT_EQ(Local::tr("k", {.args = FormatArgs{std::string("x")}}), "%d/%d");
  // The default text is formatted too.
  EXPECT_EQ(Local::tr("absent", {.args = FormatArgs{std::int64_t{7}}, .def = "第%d次"}), "第7次");
}

TEST(LocalLookup, LanguageNamesAndPlainKeys) {
  LocalTexts texts;
  texts.current("loc_lang_jp", "日本語").english("loc_lang_ko", "Korean");
  EXPECT_EQ(LocalizationKeys::getLanguageName("jp"), "日本語");
  EXPECT_EQ(LocalizationKeys::getLanguageName("ko"), "Korean*");
  EXPECT_EQ(LocalizationKeys::getLanguageName("xx"), "loc_lang_xx");
  // No formatting and no tags on this path.
  texts.current("loc_common_plain", "<LOC loc_lang_jp> 100%%");
  EXPECT_EQ(LocalizationKeys::getLocalizedString("loc_common_plain"), "<LOC loc_lang_jp> 100%%");
}

// --- Reference tags -------------------------------------------------------------------------------

const char* const kEnemyColumns[] = {"_EnemyName",
                                     "_EnemyLegendaryName",
                                     "_EnemyLegendaryKingName",
                                     "_EnemyFrenzyName",
                                     "_EnemyExp",
                                     "_EnemyFeatures",
                                     "_EnemyTips",
                                     "_Memo",
                                     "_FirstCapture",
                                     "_EnemyExtraName",
                                     "_EnemyBossExp",
                                     "_JpEnemyName"};

// Two monsters: 83902080 ("EM0001_00") and 83902130 ("EM0002_00"), whose name columns hold
// "<column>_<id>" keys with texts "<column>:<id>"; a third row repeats "EM0001_00" later in the
// table.
class TagMonsters {
 public:
  explicit TagMonsters(LocalTexts& texts) {
    data_.add("monsters", {{"id", "INT"}, {"full_name_id", "STR"}},
              {{I(83902080), S("EM0001_00")}, {I(83902130), S("EM0002_00")}, {I(83902140), S("EM0001_00")}});
    std::vector<TdColumn> columns = {{"id", "INT"}};
    for (const char* c : kEnemyColumns) columns.push_back({c, "STR"});
    std::vector<std::vector<TdValue>> rows;
    for (const std::int64_t id : {83902080, 83902130, 83902140}) {
      std::vector<TdValue> row = {I(id)};
      for (const char* c : kEnemyColumns) {
        const std::string key = std::string(c) + "_" + std::to_string(id);
        row.push_back(S(key));
        texts.current(key, std::string(c) + ":" + std::to_string(id));
      }
      rows.push_back(std::move(row));
    }
    data_.add("enemydata", columns, rows);
  }

 private:
  GameTables data_;
};

std::string monsterLink(std::int64_t id, const std::string& name, const std::string& color = "#992046") {
  return "<a href=\"app://enddrawer/detail/monsters?id=" + std::to_string(id) + "\" style=\"color:" + color +
         ";text-decoration:none\"><b>" + name + "</b></a>";
}

TEST(ReferenceTags, LocAndRefExpandInPlace) {
  LocalTexts texts;
  texts.current("RefEnvironment_0004_0002", "森林").current("NpcName_NN_5", "艾露");
  texts.current("two", "从<LOC RefEnvironment_0004_0002>到 <LOC NpcName_NN_5>。");
  EXPECT_EQ(Local::tr("two"), "从森林到 艾露。");
  // A default text with a person's name tag.
  EXPECT_EQ(Local::tr("absent", {.def = "问<REF NpcName_NN_5>吧"}), "问" + refWrap("艾露") + "吧");
  // A REF whose text holds a LOC.
  texts.current("Facility_EXP_1", "<LOC NpcName_NN_5>的店");
  EXPECT_EQ(Local::replaceRef("<REF Facility_EXP_1>"), refWrap("艾露的店"));
  // An id no table holds: LOC gives nothing, REF an empty wrapping.
  EXPECT_EQ(Local::replaceRef("a<LOC Nowhere_1>b<REF Nowhere_2>"), "ab" + refWrap(""));
}

TEST(ReferenceTags, TagGrammarAndLetterCase) {
  LocalTexts texts;
  TagMonsters monsters(texts);
  texts.current("P", "地点");
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      // The pattern ignores letter case; the expansion does not: the tag disappears.
      {"a<loc P>b", "ab"},
      {"a<Ref P>b", "ab"},
      {"a<Emid EM0001_00>b", "ab"},
      // An option word in another letter case selects the plain name.
      {"<EMID EM0001_00 le>", monsterLink(83902080, "_EnemyName:83902080")},
      // Not tags: an unknown option word, a missing id, a name without white space.
      {"<EMID EM0001_00 ZZ>", "<EMID EM0001_00 ZZ>"},
      {"<EMID EM0001_00 LEX>", "<EMID EM0001_00 LEX>"},
      {"<LOC>", "<LOC>"},
      {"<LOC >", "<LOC >"},
      {"<LOCP>", "<LOCP>"},
      {"<LOC P Q>", "<LOC P Q>"},
      // White space: several, line ends and the ideographic space around the parts.
      {"<LOC\n  P \t>", "地点"},
      {"<LOC\u3000P>", "地点"},
      // The attribute form matches and is removed.
      {"x<LOC key=\"P\">y", "xy"},
      {"x<REF a=\"1\" b=\"2\" >y", "xy"},
      // The first "<" that cannot start a tag does not hide the tag after it.
      {"<<LOC P>>", "<地点>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Local::replaceRef(c.text), c.expected) << c.text;
}

TEST(ReferenceTags, MonsterLinksAndNames) {
  LocalTexts texts;
  TagMonsters monsters(texts);
  const std::string id = "83902080";
  EXPECT_EQ(Local::replaceRef("<EMID EM0001_00>"), monsterLink(83902080, "_EnemyName:" + id));
  const struct {
    const char* option;
    const char* column;
  } options[] = {{"LE", "_EnemyLegendaryName"},
                 {"LK", "_EnemyLegendaryKingName"},
                 {"FR", "_EnemyFrenzyName"},
                 {"EX", "_EnemyExtraName"}};
  for (const auto& o : options) {
    EXPECT_EQ(Local::replaceRef(std::string("<EMID EM0001_00 ") + o.option + ">"),
              monsterLink(83902080, std::string(o.column) + ":" + id))
        << o.option;
  }
  // The first row of a full name wins.
  EXPECT_EQ(Local::replaceRef("<EMIDJP EM0001_00>"), "_JpEnemyName:" + id);
  EXPECT_EQ(Local::replaceRef("<EMIDJP EM0002_00>"), "_JpEnemyName:83902130");
  // Unknown monster: the tag goes.
  EXPECT_EQ(Local::replaceRef("x<EMID EM9999_99>y<EMIDJP EM9999_99>z"), "xyz");

  // The colour is the theme's active primary colour at the time of the expansion.
  Local::setActivePrimaryColor(0x1a2b3c);
  EXPECT_EQ(Local::tr("absent", {.def = "<EMID EM0002_00>"}),
            monsterLink(83902130, "_EnemyName:83902130", "#1A2B3C"));
}

TEST(ReferenceTags, MonsterIndexFollowsTheLoadedTable) {
  LocalTexts texts;
  GameTables data;
  data.add("monsters", {{"id", "INT"}, {"full_name_id", "STR"}}, {{I(83902080), S("EM0001_00")}});
  data.add("enemydata", {{"id", "INT"}, {"_JpEnemyName", "STR"}},
           {{I(83902080), S("jp_a")}, {I(83902130), S("jp_b")}});
  texts.current("jp_a", "甲").current("jp_b", "乙");
  EXPECT_EQ(Local::replaceRef("<EMIDJP EM0001_00>"), "甲");
  // A new data load: the cache start drops the index.
  data.add("monsters", {{"id", "INT"}, {"full_name_id", "STR"}}, {{I(83902130), S("EM0001_00")}});
  Cache::tables = {};
  Cache::resetCache();
  EXPECT_EQ(Local::replaceRef("<EMIDJP EM0001_00>"), "乙");
}

TEST(ReferenceTags, SelfReferenceStopsAtTheDepthLimit) {
  LocalTexts texts;
  // Each level adds one "x"; the tag left at depth 8 is dropped.
  texts.current("self", "x<LOC self>");
  EXPECT_EQ(Local::tr("self"), std::string(Local::kMaxTagDepth + 1, 'x'));

  // A two-text cycle through REF: a → b → a … each level wrapped, the last tag dropped.
  texts.current("a", "a<REF b>").current("b", "b<REF a>");
  std::string expected = Local::kMaxTagDepth % 2 == 0 ? "a" : "b";
  for (int depth = Local::kMaxTagDepth - 1; depth >= 0; --depth) {
    expected = std::string(depth % 2 == 0 ? "a" : "b") + refWrap(expected);
  }
  EXPECT_EQ(Local::tr("a"), expected);

  // A tag whose expansion is itself.
  texts.current("mirror", "<LOC mirror>");
  EXPECT_EQ(Local::tr("mirror"), "");

  // A tag that the text around it rebuilds on every pass: each pass eats one ">", and the passes
  // count towards the same limit.
  texts.current("open", "<LOC open");
  EXPECT_EQ(Local::replaceRef("<LOC open>" + std::string(20, '>')),
            std::string(20 - Local::kMaxTagDepth, '>'));
}

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::size_t budgetLines(const LogLines& log, const std::string& key) {
  return std::count_if(log.records.begin(), log.records.end(), [&](const std::string& r) {
    return r == "SEVERE reference tags of \"" + key +
                    "\" exceed the expansion budget; the rest is left unexpanded";
  });
}

// A table of 135 bytes whose text refers to itself nine times took seconds per lookup: nine tags
// at each of eight levels. The budget stops it; the text stays as written, logged once per key.
TEST(ReferenceTags, ABudgetBoundsTheWorkOfOneLookup) {
  LocalTexts texts;
  LogLines log;
  const std::string nine = "<LOC loop>" + repeat("并<LOC loop>", 8) + "。";
  texts.current("loop", nine);
  EXPECT_EQ(Local::tr("loop"), nine);
  EXPECT_EQ(Local::tr("loop"), nine);
  EXPECT_EQ(budgetLines(log, "loop"), 1u);

  // Many tags side by side: the first ones expand, the rest stay as written.
  texts.current("y", "y");
  const int tags = Local::kMaxTagExpansions + 5;
  EXPECT_EQ(Local::replaceRef(repeat("<LOC y>", tags)),
            std::string(Local::kMaxTagExpansions, 'y') + repeat("<LOC y>", 5));
  EXPECT_EQ(budgetLines(log, repeat("<LOC y>", 9).substr(0, 60)), 1u);

  // Bytes count as well: looked-up texts and their expansions.
  const std::string big(Local::kMaxTagBytes * 3 / 10, 'z');
  texts.current("big", big).current("two_big", "<LOC big>|<LOC big>");
  EXPECT_EQ(Local::tr("two_big"), big + "|<LOC big>");
  EXPECT_EQ(budgetLines(log, "two_big"), 1u);

  // Each lookup has a budget of its own.
  texts.current("small", "<LOC y><REF y>");
  EXPECT_EQ(Local::tr("small"), "y" + refWrap("y"));
}

// The budget changes no text of the generated sets: no lookup of a text that holds a tag spends it,
// in any language, with the tables the tags point into loaded. The large set is checked when it
// has been generated (target dataset_large).
TEST(ReferenceTags, TheBudgetLeavesEveryGeneratedTextAsItWas) {
  const std::filesystem::path build(OLLARO_BUILD_ROOT);
  struct Set {
    const char* name;
    std::filesystem::path root;
    std::string folder;
  };
  const Set sets[] = {{"small", build / "testdata" / "small", "data"},
                      {"default", build, "assets/data"},
                      {"large", build / "testdata" / "large", "data"}};
  LocalTexts restore;
  LogLines log;
  int checkedSets = 0;
  std::size_t tagged = 0;
  for (const auto& [name, root, folder] : sets) {
    if (!std::filesystem::exists(root / folder / "bundle.bd")) continue;
    ++checkedSets;
    const std::size_t taggedBefore = tagged;
    ConfigManager::libFolder = freshTestFolder() / "lib";
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(root);
    ConfigManager::inputs = DataSetInputs{};
    ConfigManager::inputs.dataAssetFolder = folder;
    ConfigManager::reloadData();
    Cache::setTableSource(&ConfigManager::getTable);
    Cache::tables = {};
    // The localisation tables, kept to be loaded once per language.
    std::vector<std::pair<std::string, DataObject>> tables;
    std::set<std::string> languages;
    for (const auto& [id, object] : ConfigManager::loadCache()) {
      if (id.find("#i18n") == std::string::npos) continue;
      tables.emplace_back(id, object);
      languages.insert(id.substr(0, id.find('#')));
    }
    for (const std::string& language : languages) {
      for (const auto& [id, object] : tables) ConfigManager::loadCache().put(id, object);
      ConfigManager::inputs.appLang = language;
      ConfigManager::inputs.dataLang = language;
      ConfigManager::inputs.secondDataLang = language == "en" ? "chs" : "en";
      I18nManager::cachedi18nFallback.clear();
      I18nManager::reloadI18n();
      Local::resetCaches();
      for (const bool second : {false, true}) {
        const auto& map = second ? I18nManager::cachedSecondi18n : I18nManager::cachedi18n;
        for (const auto& [key, text] : map) {
          if (text.find('<') == std::string::npos) continue;
          ++tagged;
          Local::tr(key, {.second = second});
        }
      }
    }
    EXPECT_GT(tagged, taggedBefore) << name;
    RecordProperty(std::string(name) + "TaggedLookups", static_cast<int>(tagged - taggedBefore));
  }
  Cache::setTableSource(nullptr);
  Cache::tables = {};
  if (checkedSets == 0) GTEST_SKIP() << "no generated set: build the dataset_small target";
  const auto spent = std::find_if(log.records.begin(), log.records.end(), [](const std::string& r) {
    return r.find("exceed the expansion budget") != std::string::npos;
  });
  EXPECT_EQ(spent, log.records.end()) << *spent;
}

TEST(ReferenceTags, RemoveHtmlTagsAcrossLines) {
  EXPECT_EQ(Local::removeHtmlTags("a<b>c</b>\n<span\nstyle=\"x\">d</span>e"), "ac\nde");
  EXPECT_EQ(Local::removeHtmlTags("1 < 2 and <a<b> 3 > 2"), "1  3 > 2");
  EXPECT_EQ(Local::removeHtmlTags("left < open"), "left < open");
}

}  // namespace
