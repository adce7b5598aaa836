// The wiki's first page menu as data: its groups, the item types' rows, the quest buttons and the
// facilities' labels.
#include <gtest/gtest.h>

#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/local_texts.h"
#include "domain/wiki/pages/wiki_root_menu.h"

namespace {

// at() throws on a short menu, so a missing group fails the test instead of reading past the end.
const WikiMenuGroup& group(const std::vector<WikiMenuGroup>& menu, std::size_t i) {
  return menu.at(i);
}

// With no facility rows or texts added, the menu is built from default labels only.
TEST(WikiRootLayout, TheMenuHasItsTenGroupsInOrder) {
  LocalTexts texts;
  GameTables data;
  const std::vector<WikiMenuGroup> menu = wikiRootMenu();
  ASSERT_EQ(menu.size(), 10u);
  const char* titles[] = {"武器", "防具",     "怪物", "任务", "技能",
                          "物品", "随从装备", "其他", "设施", "小工具"};
  for (std::size_t i = 0; i < menu.size(); ++i) EXPECT_EQ(menu[i].title, titles[i]);
  // Weapons: seven rows of two types, then the kinsects beside an empty cell.
  const WikiMenuGroup& weapons = group(menu, 0);
  // Seven rows of two weapon types each, then one row for the kinsects.
  ASSERT_EQ(weapons.rows.size(), 8u);
  EXPECT_EQ(weapons.rows[0].buttons[1].url, "app://wiki/list/weapons/tachi");
  EXPECT_EQ(weapons.rows[5].buttons[1].url, "app://wiki/list/weapons/lightbowgun");
  EXPECT_EQ(weapons.rows[7].buttons.size(), 1u);
  // A last row with one button leaves its second cell empty.
  EXPECT_TRUE(weapons.rows[7].emptyCell);
  EXPECT_EQ(weapons.rows[7].buttons[0].url, "app://wiki/list/rodinsectdata");
  // Companion gear with its default texts.
  EXPECT_EQ(group(menu, 6).rows[0].buttons[0].label, "Tobbi武器");
  EXPECT_EQ(group(menu, 6).rows[1].buttons[0].label, "Tobbi防具");
  EXPECT_EQ(group(menu, 9).rows[1].buttons[0].url, "app://sub/artian_weapon");
}

TEST(WikiRootLayout, ThirteenItemTypesInSevenRows) {
  LocalTexts texts;
  // Sets the current text of type 12's key, so the last type button shows it instead of the
  // default.
  texts.current("RefItem_0017_12", "类型十二");
  const WikiMenuGroup items = wikiRootMenu().at(5);
  // Two list rows, then the thirteen types two to a row: six full rows and one half row.
  ASSERT_EQ(items.rows.size(), 9u);  // the two lists, then the types
  EXPECT_EQ(items.rows[1].buttons[0].url, "app://wiki/list/itemdata?itemmix=0");
  int types = 0;
  // Type numbers rise by one across rows, left to right, from 0 to 12.
  for (std::size_t i = 2; i < items.rows.size(); ++i) {
    for (const WikiMenuButton& button : items.rows[i].buttons) {
      EXPECT_FALSE(button.main);
      EXPECT_EQ(button.url, "app://wiki/list/itemdata?itemtype=" + std::to_string(types));
      ++types;
    }
  }
  EXPECT_EQ(types, 13);
  EXPECT_EQ(items.rows.back().buttons.size(), 1u);
  EXPECT_TRUE(items.rows.back().emptyCell);
  EXPECT_EQ(items.rows.back().buttons[0].label, "类型十二");
}

TEST(WikiRootLayout, QuestButtonsPassTheSourceLessOne) {
  LocalTexts texts;
  const WikiMenuGroup quests = wikiRootMenu().at(3);
  // The arena row is last and has one button, beside an empty cell.
  ASSERT_EQ(quests.rows.size(), 5u);
  const WikiMenuButton& arena = quests.rows[4].buttons.at(0);
  EXPECT_TRUE(quests.rows[4].emptyCell);
  EXPECT_EQ(arena.url, "app://wiki/list/quests?quest_source=2");
  // The label is named by source 3 while its URL passes 2.
  EXPECT_EQ(arena.label, Local::getQuestSourceName(3));
  EXPECT_EQ(quests.rows[3].buttons[0].url, "app://wiki/list/quests?quest_source=0");
  EXPECT_EQ(quests.rows[1].buttons[1].url, "app://wiki/list/activities?mission_source=1");
}

TEST(WikiRootLayout, AFacilityWithoutItsRowIsNamedByNumber) {
  LocalTexts texts;
  GameTables data;
  // Only facility 2 has a data row with a name key, and only that key gets a text.
  data.add("facilitydata", {{"id", "INT"}, {"_Name", "STR"}}, {{I(2), S("fac_2")}});
  texts.current("fac_2", "道具屋");
  const WikiMenuGroup facilities = wikiRootMenu().at(8);
  ASSERT_EQ(facilities.rows.size(), 7u);
  const std::pair<const char*, const char*> expected[] = {
      {"facility10", "app://enddrawer/exchange_items"}, {"道具屋", "app://enddrawer/shop_items"},
      {"facility6", "app://enddrawer/support_ship"},    {"facility14", "app://enddrawer/grill_items"},
      {"facility16", "app://enddrawer/moriver_items"},  {"facility11", "app://enddrawer/collect_items"},
      {"facility22", "app://enddrawer/pugee_items"}};
  // Labels follow the rows' order: each facility without a row is named "facility" plus its
  // number.
  for (std::size_t i = 0; i < facilities.rows.size(); ++i) {
    EXPECT_EQ(facilities.rows[i].buttons.at(0).label, expected[i].first);
    EXPECT_EQ(facilities.rows[i].buttons.at(0).url, expected[i].second);
  }
}

}  // namespace
