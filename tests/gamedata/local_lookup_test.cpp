#include <gtest/gtest.h>

#include "game_tables.h"
#include "gamedata/local.h"
#include "gamedata/localization_keys.h"
#include "local_texts.h"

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

TEST(ReferenceTags, RemoveHtmlTagsAcrossLines) {
  EXPECT_EQ(Local::removeHtmlTags("a<b>c</b>\n<span\nstyle=\"x\">d</span>e"), "ac\nde");
  EXPECT_EQ(Local::removeHtmlTags("1 < 2 and <a<b> 3 > 2"), "1  3 > 2");
  EXPECT_EQ(Local::removeHtmlTags("left < open"), "left < open");
}

}  // namespace
