/*
 * Checks the search texts that Local builds from names in two languages, and the pinyin and zhuyin
 * helpers behind them. SearchTables registers two skills, an armour series with three armour rows,
 * and two weapons, each with texts in both languages. LocalTexts::languages then sets the current
 * and second languages, and the expectations show how that pair decides whether second names and
 * transcriptions are appended. The pinyin tests call the transcription functions directly, and the
 * last one checks that the syllable tables agree with each other.
 */
#include <gtest/gtest.h>

#include "domain/gamedata/build_search_view.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/transcription.h"
#include "domain/gamedata/unihan_mandarin.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"
#include "local_texts.h"

namespace {

// A skill 1 named "中文" / "English", an armour piece with two of five skills, its series, and
// weapons of two types.
class SearchTables {
 public:
  // Registers every table and text as soon as the fixture is built, so each test only needs to
  // pick its languages.
  explicit SearchTables(LocalTexts& texts) {
    data.add("skillcommondata", {{"id", "INT"}, {"_skillName", "STR"}},
             {{I(1), S("skill_1")}, {I(2), S("skill_2")}});
    texts.current("skill_1", "攻击").second("skill_1", "Attack");
    texts.current("skill_2", "<b>看破</b>").second("skill_2", "Insight");
    data.add("armorseriesdata", {{"id", "INT"}, {"_Name", "STR"}}, {{I(300), S("series_300")}});
    texts.current("series_300", "雄火").second("series_300", "Rey");
    // Armour 41943041 has skill 2 at level 3 in position 1 and skill 1 at level 5 in position 5;
    // 41943042 has no skills, and 41943050 has empty lists.
    data.add("armordata",
             {{"id", "INT"},
              {"rel_series_id", "INT"},
              {"_Name", "STR"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"}},
             {{I(41943041), I(300), S("armor_1"), L({0, 2, 0, 0, 0, 1, 0}), L({0, 3, 0, 0, 0, 5, 0})},
              {I(41943042), I(300), S("armor_2"), L({0, 0, 0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0, 0, 0})},
              {I(41943050), I(300), S("armor_custom"), L({}), L({})}});
    texts.current("armor_1", "头盔").second("armor_1", "Helm");
    texts.current("armor_2", "铠甲").second("armor_2", "Mail");
    texts.current("armor_custom", "自制");
    data.add("bow", {{"id", "INT"}, {"weapon_type", "INT"}, {"_Name", "STR"}},
             {{I(kBowId), I(weaponTypeIndex(WeaponType::bow)), S("bow_1")}});
    data.add("longsword", {{"id", "INT"}, {"weapon_type", "INT"}, {"_Name", "STR"}},
             {{I(kSwordId), I(weaponTypeIndex(WeaponType::longsword)), S("sword_1")}});
    texts.current("bow_1", "弓").current("sword_1", "大剑");
  }

  // (48 + 13) · 2^20 + 1 = 63963137 for the bow; the sword below is 48 · 2^20 + 2 = 50331650.
  static constexpr std::int64_t kBowId = (48 + 13) * (std::int64_t{1} << 20) + 1;
  static constexpr std::int64_t kSwordId = 48 * (std::int64_t{1} << 20) + 2;
  GameTables data;
};

TEST(SearchTexts, LanguagesDecideNamesAndTranscriptions) {
  LocalTexts texts;
  SearchTables tables(texts);
  // With both languages "en", only the current name is returned, with no transcription and no
  // second name.
  texts.languages("en", "en");
  EXPECT_EQ(Local::getSearchableName(1, &Local::getSkillName), "攻击");
  texts.languages("chs", "chs");
  // "chs" appends the pinyin of the name; since both languages are the same, no second name is
  // added.
  EXPECT_EQ(Local::getSearchableName(1, &Local::getSkillName), "攻击gongji");
  // Chinese name, English name, then the pinyin of both with the English unchanged.
  texts.languages("chs", "en");
  EXPECT_EQ(Local::getSearchableName(1, &Local::getSkillName), "攻击AttackgongjiAttack");
  // "cht" ends with the zhuyin of everything before it (the Latin parts unchanged).
  texts.languages("cht", "en");
  EXPECT_EQ(Local::getSearchableName(1, &Local::getSkillName),
            "攻击AttackgongjiAttack" + std::string("ㄍㄨㄥㄐㄧAttackgongjiAttack"));
  // HTML is removed before the transcriptions.
  texts.languages("chs", "en");
  EXPECT_EQ(Local::getSearchableName(2, &Local::getSkillName), "看破InsightkanpoInsight");
}

TEST(SearchTexts, ArmourBuildsAndTalismans) {
  LocalTexts texts;
  SearchTables tables(texts);
  texts.languages("en", "en");
  // Skills at positions 0–4 only (the skill at 5 is left out), each followed by its level.
  EXPECT_EQ(Local::getArmorSearchName(Cache::getTable("armordata").getRowByID(41943041)),
            "头盔雄火看破341943041");
  // With no skills, the search name is the armour name, then the series name, then the id.
  EXPECT_EQ(Local::getArmorSearchName(Cache::getTable("armordata").getRowByID(41943042)), "铠甲雄火41943042");
  // With "chs" current and "en" second, both the armour part and the series part get their English
  // name and pinyin.
  texts.languages("chs", "en");
  EXPECT_EQ(Local::getArmorSearchName(Cache::getTable("armordata").getRowByID(41943042)),
            "铠甲MailkaijiaMail雄火ReyxionghuoRey41943042");

  BuildSearchView build;
  build.name = "我的配装";
  build.slots[7].gearId = 1234;  // a talisman adds nothing
  EXPECT_EQ(Local::getBuildSearchName(build), "我的配装");
  build.slots[0].gearId = 41943041;
  build.slots[1] = {41943042, true, 41943050};  // custom: the custom armour's name
  build.slots[2].gearId = -1;                   // a template adds nothing
  build.slots[6].gearId = SearchTables::kBowId;
  EXPECT_EQ(Local::getBuildSearchName(build), "我的配装头盔自制弓");
  build.slots[5].gearId = SearchTables::kSwordId;
  // Names follow slot order, so the sword in slot 5 lands before the bow in slot 6.
  EXPECT_EQ(Local::getBuildSearchName(build), "我的配装头盔自制大剑弓");

  const std::pair<std::int64_t, std::int64_t> two[] = {{1, 2}, {0, 0}, {2, 1}};
  // Each pair is a skill id and a level. The {0, 0} entry is skipped, and each name keeps its
  // markup, joined by a comma and a space.
  EXPECT_EQ(Local::getTalismanNameBySkills(two, 6), "攻击2, <b>看破</b>1");
  const std::pair<std::int64_t, std::int64_t> none[] = {{0, 3}, {0, 0}, {0, 0}};
  // A pair with skill id 0 counts as empty even when it has a level, so the rarity picks the
  // default: 7 and 9 give different names.
  EXPECT_EQ(Local::getTalismanNameBySkills(none, 7), "盛世护石");
  EXPECT_EQ(Local::getTalismanNameBySkills(none, 9), "自定义护石");
  // A talisman of the user's collection: its skills in order, empty entries skipped.
  UserTalisman talisman;
  talisman.skills = {{2, 1}, {0, 0}, {1, 3}};
  EXPECT_EQ(Local::getTalismanNameBySkills(talisman), "<b>看破</b>1, 攻击3");
  talisman.skills = {{0, 0}, {0, 0}, {0, 0}};
  talisman.rarity = 5;
  // With every skill empty, rarity 5 picks its own default name.
  EXPECT_EQ(Local::getTalismanNameBySkills(talisman), "史传护石");
}

TEST(Pinyin, CharactersAndSyllables) {
  const struct {
    const char* text;
    const char* pinyin;
  } cases[] = {
      {"中", "zhong"},
      {"绿", "lv"},
      {"綠", "lv"},
      {"女", "nv"},
      {"中文ABC 123", "zhongwenABC 123"},
      // No reading (U+3007) and kana: copied.
      {"〇の中", "〇のzhong"},
      // A broken UTF-8 byte is copied as it is.
      {"a\xff中", "a\xffzhong"},
  };
  // Characters without a reading, kana and broken bytes are copied unchanged.
  for (const auto& c : cases) EXPECT_EQ(toPinyin(c.text), c.pinyin) << c.text;
  EXPECT_EQ(zhuyinOfSyllable("zhong"), "ㄓㄨㄥ");
  EXPECT_EQ(zhuyinOfSyllable("lv"), "ㄌㄩ");
  // The syllable "zhi" gives only its initial's symbol.
  EXPECT_EQ(zhuyinOfSyllable("zhi"), "ㄓ");
  // A syllable that is not in the table gives an empty string.
  EXPECT_EQ(zhuyinOfSyllable("nope"), "");
  // Latin characters are copied, and the traditional and simplified forms get the same zhuyin.
  EXPECT_EQ(toZhuyin("中a綠"), "ㄓㄨㄥaㄌㄩ");
}

TEST(Pinyin, InitialsWithABlankWhereRunsMeet) {
  const struct {
    const char* text;
    const char* initials;
  } cases[] = {
      {"中文", "zw"},
      {"火龙G级", "hl G j"},
      {"G级", "G j"},
      {"雷狼 EX", "ll  EX"},
      {"ABC", "ABC"},
      {"", ""},
      // No reading: an other character.
      {"〇中", "〇 z"},
  };
  // A blank goes where a run of initials meets other text, so 火龙G级 gives "hl", a blank, "G", a
  // blank, "j". An existing space is kept, which is why 雷狼 EX has two blanks.
  for (const auto& c : cases) EXPECT_EQ(toPinyinInitials(c.text), c.initials) << c.text;
}

TEST(Pinyin, EverySyllableHasItsZhuyin) {
  const auto syllables = detail::pinyinSyllables();
  ASSERT_FALSE(syllables.empty());
  // The two lists run in parallel, one syllable index for each Han code point.
  EXPECT_EQ(detail::hanCodePoints().size(), detail::hanSyllableIndexes().size());
  // Every syllable that the index can point to must have a zhuyin.
  for (const std::string_view syllable : syllables) EXPECT_NE(zhuyinOfSyllable(syllable), "") << syllable;
}

}  // namespace
