// What the attribute views show, as values: weapon stat texts and colours, elements, phials,
// skill lines, slots, series totals and recipe picks, over small in-memory tables.
#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/td_op.h"
#include "base/sdk/formats/td_relation.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/local_texts.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/wiki/values/entry_values.h"
#include "domain/wiki/values/item_mix_values.h"
#include "domain/wiki/values/resist_defence_values.h"
#include "domain/wiki/values/skill_lines.h"
#include "domain/wiki/values/slot_values.h"
#include "domain/wiki/values/weapon_stat_values.h"

namespace {

// Hammer row ids are this base plus 1 to 3; the lance row below uses 54 << 20 the same way.
constexpr std::int64_t kHammerBase = std::int64_t{52} << 20;     // weapon type 4
constexpr std::int64_t kSwitchAxeBase = std::int64_t{56} << 20;  // weapon type 8

// Each test builds its own tables in `data` and its texts in `texts`. SetUp empties
// Cache::handlers so that no entry descriptors set by an earlier test apply here.
class AttributeValues : public ::testing::Test {
 protected:
  void SetUp() override { Cache::handlers = {}; }
  // Loads one relation from the source table's columns to the named tables. Series totals and
  // recipe picks need it: without it, a series cannot reach its armour pieces and an item cannot
  // reach the recipes that name it.
  void link(const std::string& source, const std::vector<std::pair<std::string, std::string>>& columns) {
    TdOp::loadRelations({TDRelation(source, columns, Cache::tableSource())}, Cache::tableSource());
  }
  // Returns the cached row by reference, so the values read below come from the same row objects
  // the views see.
  DataTDRow& row(std::string_view table, std::int64_t id) { return Cache::getTableRowByID(table, id); }

  // Hammers: id, then _Attack, _Critical, _Attribute, _AttributeValue, _SubAttribute,
  // _SubAttributeValue, _Defense, _SlotLevel; change columns on the rows that name them.
  void addHammers() {
    // Row 1 carries a raised attack (+5), element 1 and slots [3, 1, 0]. Row 2 has no element, 12
    // defence, no slots and a lowered attack (−5). Row 3 has two elements and an element change of
    // −2.
    data.add(
        "hammer",
        {{"id", "INT"},
         {"weapon_type", "INT"},
         {"_Attack", "INT"},
         {"_Critical", "INT"},
         {"_Attribute", "INT"},
         {"_AttributeValue", "INT"},
         {"_SubAttribute", "INT"},
         {"_SubAttributeValue", "INT"},
         {"_Defense", "INT"},
         {"_SlotLevel", "[]INT"},
         {"_AttackModed", "INT"},
         {"_AttributeValueModed", "INT"}},
        {
            {I(kHammerBase + 1), I(4), I(200), I(-15), I(1), I(25), I(0), I(0), I(0), L({3, 1, 0}), I(5),
             I(0)},
            {I(kHammerBase + 2), I(4), I(100), I(0), I(0), I(0), I(0), I(0), I(12), L({}), I(-5), I(0)},
            {I(kHammerBase + 3), I(4), I(110), I(10), I(2), I(12), I(3), I(8), I(-3), L({2}), I(0), I(-2)},
        });
  }

  GameTables data;
  LocalTexts texts;
};

TEST_F(AttributeValues, WeaponStatTextsAndChangeColours) {
  addHammers();
  // A table without change columns reads them as 0.
  data.add(
      "lance",
      {{"id", "INT"}, {"weapon_type", "INT"}, {"_Attack", "INT"}, {"_Critical", "INT"}, {"_Defense", "INT"}},
      {{I((std::int64_t{54} << 20) + 1), I(6), I(110), I(5), I(0)}});
  // The lance was added as "lance" but is read from "weapons", so both names must reach the same
  // row.
  const DataTDRow& strong = row("hammer", kHammerBase + 1);
  const DataTDRow& weak = row("hammer", kHammerBase + 2);
  const DataTDRow& plain = row("weapons", (std::int64_t{54} << 20) + 1);

  // The attack text is the stored _Attack times the type's multiplier, with the stored value in
  // brackets: 200 × 5.2 = 1040.
  EXPECT_EQ(WeaponStatValues::attackText(strong), "1040(200)");
  EXPECT_EQ(WeaponStatValues::attackText(plain), "252(110)");  // 110 × 2.3 is just below 253
  EXPECT_EQ(WeaponStatValues::affinityText(strong), "-15%");
  EXPECT_EQ(WeaponStatValues::defenceText(weak), "12");
  // Type 4's multiplier is 5.2. Type 14 lies outside the multiplier table and must throw, not read
  // past it.
  EXPECT_DOUBLE_EQ(WeaponStatValues::getWeaponMultiplier(4), 5.2);
  EXPECT_THROW(WeaponStatValues::getWeaponMultiplier(14), RangeError);

  // Each case carries a label, so a failing colour names its case in the streamed message.
  struct Case {
    const char* what;
    std::uint32_t got;
    std::uint32_t want;
  };
  // _AttackModed of +5 gives the raised colour and −5 the lowered one. A table or stat with no
  // change column reads 0 and stays white.
  const Case cases[] = {
      {"attack raised by 5", WeaponStatValues::attackColor(strong), kAttrRaised},
      {"attack lowered by 5", WeaponStatValues::attackColor(weak), kAttrLowered},
      {"no change column", WeaponStatValues::attackColor(plain), kAttrWhite},
      {"affinity without its change column", WeaponStatValues::affinityColor(strong), kAttrWhite},
      {"defence without its change column", WeaponStatValues::defenceColor(plain), kAttrWhite},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(AttributeValues, ElementsShowTenTimesTheStoredValue) {
  addHammers();
  // Element 1 with a stored 25 shows as 250. Each chip takes 120 pixels of box width.
  const ElementValues one = WeaponStatValues::element(row("hammer", kHammerBase + 1));
  ASSERT_EQ(one.chips.size(), 1u);
  EXPECT_EQ(one.chips[0].code, 1);
  EXPECT_EQ(one.chips[0].text, "250");
  EXPECT_EQ(one.boxWidth, 120);

  // Element code 0 still yields one chip, showing "-" in white, so the box keeps its 120 width.
  const ElementValues none = WeaponStatValues::element(row("hammer", kHammerBase + 2));
  ASSERT_EQ(none.chips.size(), 1u);
  EXPECT_EQ(none.chips[0].code, 0);
  EXPECT_EQ(none.chips[0].text, "-");
  EXPECT_EQ(none.argb, kAttrWhite);
  EXPECT_EQ(none.boxWidth, 120);

  // Both chips take the element change's colour.
  const ElementValues two = WeaponStatValues::element(row("hammer", kHammerBase + 3));
  ASSERT_EQ(two.chips.size(), 2u);
  EXPECT_EQ(two.chips[0].text, "120");
  EXPECT_EQ(two.chips[1].code, 3);
  EXPECT_EQ(two.chips[1].text, "80");
  EXPECT_EQ(two.argb, kAttrLowered);
  EXPECT_EQ(two.boxWidth, 240);
}

TEST_F(AttributeValues, SwitchAxePhialsShowTheirStrengthFromTypeTwo) {
  data.add("slashaxe",
           {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp08BinType", "INT"}, {"_Wp08BinValue", "INT"}},
           {{I(kSwitchAxeBase + 1), I(8), I(0), I(30)},
            {I(kSwitchAxeBase + 2), I(8), I(2), I(30)},
            {I(kSwitchAxeBase + 3), I(8), I(4), I(0)},
            {I(kSwitchAxeBase + 4), I(8), I(77), I(5)}});
  // Checks that the phial name is not empty, so the equality that follows cannot pass on two empty
  // strings.
  const std::string power = Local::getSlashAxeAmmoType(0);
  ASSERT_FALSE(power.empty());
  // Type 0 with a stored 30 shows the name alone. Type 2 with the same 30 adds the strength times
  // ten, " 300".
  EXPECT_EQ(WeaponStatValues::slashAxePhialText(row("slashaxe", kSwitchAxeBase + 1)), power);
  EXPECT_EQ(WeaponStatValues::slashAxePhialText(row("slashaxe", kSwitchAxeBase + 2)),
            Local::getSlashAxeAmmoType(2) + " 300");
  EXPECT_EQ(WeaponStatValues::slashAxePhialText(row("slashaxe", kSwitchAxeBase + 3)),
            Local::getSlashAxeAmmoType(4));
  // A code outside the phial table: an empty name, and the strength as stored.
  EXPECT_EQ(WeaponStatValues::slashAxePhialText(row("slashaxe", kSwitchAxeBase + 4)), " 50");
}

// Armour 1 lists seven positions with zeros between, armour 2 names skill 999, which has no row,
// and armour 3 has a one-entry list. All are read with a limit of 7 positions.
TEST_F(AttributeValues, SkillLinesSkipEmptyAndUnknownSkillsAndEndWithShortLists) {
  data.add("skillcommondata", {{"id", "INT"}, {"_SkillIconType", "INT"}, {"_skillName", "STR"}},
           {{I(12), I(3), S("skill_12")}, {I(40), I(7), S("skill_40")}});
  data.add("armordata", {{"id", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
           {{I(1), L({12, 0, 0, 40, 0, 0, 0}), L({2, 0, 0, 3, 0, 0, 0})},
            {I(2), L({12, 999, 40}), L({1, 1, 1})},
            {I(3), L({40}), L({2})}});
  texts.current("skill_12", "Attack Boost").current("skill_40", "Guard");
  // The unary plus turns each captureless lambda into a plain function pointer. Each one reads
  // position i of a list column.
  const SkillAt id =
      SkillLines::ofTable(+[](const DataTDRow& r, int i) { return rowread::intAt(r, "skill_id", i); });
  const SkillAt level =
      SkillLines::ofTable(+[](const DataTDRow& r, int i) { return rowread::intAt(r, "_SkillLevel", i); });
  const auto linesOf = [&](std::int64_t armor) {
    std::vector<std::string> out;
    for (const SkillLineValue& line : SkillLines::of(row("armordata", armor), id, level, 7))
      out.push_back(line.text);
    return out;
  };
  EXPECT_EQ(linesOf(1), (std::vector<std::string>{"Attack Boost 2", "Guard 3"}));
  EXPECT_EQ(linesOf(2), (std::vector<std::string>{"Attack Boost 1", "Guard 1"}));  // 999 has no row
  EXPECT_EQ(linesOf(3), (std::vector<std::string>{"Guard 2"}));  // a one-entry list ends there
  // The icon name comes from skill 12's _SkillIconType, 3.
  const std::vector<SkillLineValue> lines = SkillLines::of(row("armordata", 1), id, level, 7);
  EXPECT_EQ(lines[0].icon.name, "img_icon_misc/img_icon_misc_3");

  // A saved talisman with two skills: the third position reads 0 and is skipped; so are
  // positions past its list.
  UserTalisman talisman;
  // Each pair is a skill id and its level, kept in this order on the lines.
  talisman.skills = {{40, 1}, {12, 2}};
  std::vector<std::string> talismanLines;
  for (const SkillLineValue& line :
       SkillLines::of(talisman, &SkillLines::talismanSkillId, &SkillLines::talismanSkillLevel, 3))
    talismanLines.push_back(line.text);
  EXPECT_EQ(talismanLines, (std::vector<std::string>{"Guard 1", "Attack Boost 2"}));
}

// Armour lists shorter than three are padded with zeros, and longer ones keep every entry. Weapon
// slot levels 3 and 1 show as 7 and 5, while a 0 stays 0. Talisman slots are padded but not
// mapped, so the 7 stays 7.
TEST_F(AttributeValues, SlotListsArePaddedAndWeaponSlotsShowAsWeaponKind) {
  addHammers();
  data.add("armordata", {{"id", "INT"}, {"_SlotLevel", "[]INT"}}, {{I(1), L({2})}, {I(2), L({1, 1, 1, 1})}});
  struct Case {
    const char* what;
    std::vector<std::int64_t> got;
    std::vector<std::int64_t> want;
  };
  UserTalisman talisman;
  talisman.slots = {7, 2};
  const Case cases[] = {
      {"armour [2]", SlotValues::fetchSlots(SlotValues::armor(row("armordata", 1))), {2, 0, 0}},
      {"a longer list keeps its length",
       SlotValues::fetchSlots(SlotValues::armor(row("armordata", 2))),
       {1, 1, 1, 1}},
      {"weapon [3, 1, 0]",
       SlotValues::fetchSlots(SlotValues::weapon(row("hammer", kHammerBase + 1))),
       {7, 5, 0}},
      {"weapon without slots",
       SlotValues::fetchSlots(SlotValues::weapon(row("hammer", kHammerBase + 2))),
       {0, 0, 0}},
      {"talisman slots as stored", SlotValues::fetchSlots(SlotValues::talisman(talisman)), {7, 2, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(AttributeValues, SeriesTotalsSumTheirPieces) {
  data.add("armorseriesdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(9), I(13)}, {I(10), I(13)}});
  // Series 9 has three pieces. Defence sums to 10 + 12 + 14 = 36. The resistances sum column by
  // column: 2 − 1 + 3 = 4, 0 + 3 + 0 = 3, then 1, 0 and 0 + 0 − 2 = −2.
  data.add("armordata",
           {{"id", "INT"}, {"rel_series_id", "INT"}, {"_Defense", "INT"}, {"_Resistance", "[]INT"}},
           {{I(1), I(9), I(10), L({2, 0, 1, 0, 0})},
            {I(2), I(9), I(12), L({-1, 3, 0, 0, 0})},
            {I(3), I(9), I(14), L({3, 0, 0, 0, -2})}});
  link("armordata", {{"rel_series_id", "armorseriesdata"}});
  const ResistDefence total = ResistDefenceValues::of(
      row("armorseriesdata", 9), &ResistDefenceValues::seriesResist, &ResistDefenceValues::seriesDefence);
  EXPECT_EQ(total, (ResistDefence{36, {4, 3, 1, 0, -2}}));
  // A series without pieces totals 0.
  EXPECT_EQ(ResistDefenceValues::of(row("armorseriesdata", 10), &ResistDefenceValues::seriesResist,
                                    &ResistDefenceValues::seriesDefence),
            ResistDefence{});
}

TEST_F(AttributeValues, ItemRecipePickIsTheFirstThatMakesTheItem) {
  // Items 1 to 4 exist as rows so the recipe columns can link to them.
  data.add("itemdata", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(3)}, {I(4)}});
  // Recipe 10 uses item 1 to make 3; 11 and 12 make item 1; item 4 is in no recipe.
  data.add("itemrecipe", {{"id", "INT"}, {"item_id", "INT"}, {"item_ids", "[]INT"}, {"_Num", "INT"}},
           {{I(10), I(3), L({1, 2}), I(1)}, {I(11), I(1), L({2, 3}), I(4)}, {I(12), I(1), L({3}), I(9)}});
  link("itemrecipe", {{"item_id", "itemdata"}, {"item_ids", "itemdata"}});

  // Recipes 11 and 12 both make item 1, and the pick is 11, the first in row order. Its inputs {2,
  // 3} count 1 each, and its output count 4 comes from _Num.
  const ItemMixPick made = ItemMixValues::pick(row("itemdata", 1));
  EXPECT_EQ(made.kind, ItemMixPick::Kind::recipe);
  EXPECT_EQ(made.inputIds, (std::vector<std::int64_t>{2, 3}));
  EXPECT_EQ(made.inputCounts, (std::vector<std::int64_t>{1, 1}));
  EXPECT_EQ(made.outputIds, (std::vector<std::int64_t>{1}));
  EXPECT_EQ(made.outputCounts, (std::vector<std::int64_t>{4}));
  // Item 2 appears in recipes 10 and 11 only as an input, which gives noMatch rather than
  // noRecipes. Item 4 appears in no recipe at all.
  EXPECT_EQ(ItemMixValues::pick(row("itemdata", 2)).kind, ItemMixPick::Kind::noMatch);  // an ingredient only
  EXPECT_EQ(ItemMixValues::pick(row("itemdata", 4)).kind, ItemMixPick::Kind::noRecipes);
}

TEST_F(AttributeValues, AddressesAndBadgeTexts) {
  // The detail address embeds the table and id as given. The marker address adds markerId after
  // the map id. A negative talisman id passes through unchanged.
  EXPECT_EQ(EntryValues::detailUrl("monsters", 83886090), "app://enddrawer/detail/monsters?id=83886090");
  EXPECT_EQ(EntryValues::markerUrl(2, 1001), "app://enddrawer/detail/maps?id=2&markerId=1001");
  EXPECT_EQ(EntryValues::talismanEditorUrl(-4), "app://sub/edit/talisman?id=-4");
  // The badge shows the stored rarity plus one: 0 gives RARE1 and 5 gives RARE6.
  EXPECT_EQ(EntryValues::rarityBadgeText(0), "RARE1");
  EXPECT_EQ(EntryValues::rarityBadgeText(5), "RARE6");
}

}  // namespace
