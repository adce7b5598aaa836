// The build card's plain layout and content over the default data set: the blocks of both
// layouts, the column-major skill cells, which skills the skills block lists, how gear tiles
// split their lines and which slot icon level and jewel each decoration line shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/sdk/formats/td_value.h"
#include "domain/build_card/card_content.h"
#include "domain/build_card/card_layout.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_type.h"
#include "support/default_data_set.h"
#include "support/row_id.h"

namespace build_card {
namespace {

std::int64_t listAt(const DataTDRow& row, const char* column, std::size_t i) {
  const auto* list = std::get_if<TdIntList>(row.getField(column));
  return list && i < list->size() ? (*list)[i] : 0;
}

class BuildCardLayout : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_DEFAULT_DATA_SET(); }
};

TEST_F(BuildCardLayout, BlocksOfBothLayoutsWithAndWithoutTheLogo) {
  struct Case {
    int logo, revert;
    CardRect name, skills, stats, gear;
    bool swapped;
  };
  const Case cases[] = {
      {0, 0, {35, 35, 600, 115}, {35, 150, 600, 315}, {35, 465, 600, 220}, {645, 35, 600, 650}, false},
      {1, 0, {35, 35, 600, 115}, {35, 150, 600, 315}, {35, 465, 600, 220}, {645, 35, 600, 650}, false},
      {0, 1, {635, 35, 600, 115}, {635, 150, 600, 315}, {635, 465, 600, 220}, {35, 35, 600, 650}, true},
      {1, 1, {635, 35, 400, 115}, {635, 150, 600, 315}, {635, 465, 600, 220}, {35, 35, 600, 650}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("logo " + std::to_string(c.logo) + " reversed " + std::to_string(c.revert));
    const CardBlocks b = cardBlocks(c.logo, c.revert);
    EXPECT_EQ(b.name, c.name);
    EXPECT_EQ(b.skills, c.skills);
    EXPECT_EQ(b.stats, c.stats);
    EXPECT_EQ(b.gear, c.gear);
    EXPECT_EQ(b.gearColumnsSwapped, c.swapped);
    // The logo (and with it the trademark line) only with the option on.
    EXPECT_EQ(b.logo, c.logo != 0);
  }
  // The logo: 360 high at (75, 135), or 200 wide at the top right, 35 in.
  EXPECT_EQ(logoRect(0, 2.0), (CardRect{75, 135, 720, 360}));
  EXPECT_EQ(logoRect(1, 2.0), (CardRect{1045, 35, 200, 100}));
  // The gear columns: armour first by default, the weapon column first when reversed.
  const GearColumns normal = gearColumns(cardBlocks(0, 0).gear, false);
  const GearColumns reversed = gearColumns(cardBlocks(0, 1).gear, true);
  EXPECT_LT(normal.armour.x, normal.weapon.x);
  EXPECT_GT(reversed.armour.x, reversed.weapon.x);
  EXPECT_DOUBLE_EQ(normal.weapon.h, 162.5);
  EXPECT_DOUBLE_EQ(normal.qr.y, normal.talisman.bottom() + 5);
  // Contained and centred in any box.
  const CanvasFit fit = fitCanvas(1920, 1200);
  EXPECT_DOUBLE_EQ(fit.scale, 1.5);
  EXPECT_DOUBLE_EQ(fit.x, 0);
  EXPECT_DOUBLE_EQ(fit.y, 60);
}

TEST_F(BuildCardLayout, SkillCellsFillColumnByColumnUpTo36) {
  const CardRect inside = captioned(cardBlocks(0, 0).skills).inside;
  for (int c = 0; c < kSkillColumns; ++c) {
    for (int r = 0; r < kSkillRows; ++r) {
      EXPECT_EQ(cellSkillIndex(c, r), static_cast<std::size_t>(c * 9 + r));
      const CardRect cell = skillCell(inside, c, r);
      EXPECT_DOUBLE_EQ(cell.x, inside.x + c * inside.w / 4);
      EXPECT_DOUBLE_EQ(cell.y, inside.y + r * inside.h / 9);
    }
  }
  EXPECT_EQ(kMaxShownSkills, 36u);
  EXPECT_EQ(cellSkillIndex(3, 8), 35u);
}

// A short list takes as many columns as it fills (at least two), so names have the panel's width
// instead of a quarter of it beside empty columns.
TEST_F(BuildCardLayout, SkillColumnsAreThoseTheListFills) {
  const std::pair<std::size_t, int> cases[] = {{0, 2}, {9, 2}, {18, 2}, {19, 3}, {27, 3}, {28, 4}, {60, 4}};
  for (const auto& [listed, columns] : cases) EXPECT_EQ(skillColumnsFor(listed), columns) << listed;
  const CardRect inside = captioned(cardBlocks(0, 0).skills).inside;
  const CardRect second = skillCell(inside, 2, 1, 3);
  EXPECT_DOUBLE_EQ(second.x, inside.x + inside.w / 2);
  EXPECT_DOUBLE_EQ(second.w, inside.w / 2);
  EXPECT_DOUBLE_EQ(second.y, inside.y + 3 * inside.h / 9);
}

TEST_F(BuildCardLayout, SkillBelowItsActivationIsListedOnTheTileButNotInTheSkillsBlock) {
  // An armour piece with a set or group skill (category 1 or 2) at a level below its first
  // activation level.
  for (const DataTDRow* armour : Cache::getTableRows("armordata")) {
    for (std::size_t i = 0; i < 7; ++i) {
      const std::int64_t skill = listAt(*armour, "skill_id", i);
      const std::int64_t level = listAt(*armour, "_SkillLevel", i);
      const DataTDRow* row = skill != 0 ? summary_rows::skillRow(skill) : nullptr;
      if (!row || level <= 0) continue;
      const std::int64_t category = summary_rows::skillCategory(*row);
      if ((category != 1 && category != 2) || SkillRow::getActivateSkillLevelIndex(*row, level) != 0)
        continue;
      auto build = std::make_shared<UserBuild>();
      const std::size_t part =
          static_cast<std::size_t>(std::get<std::int64_t>(*armour->getField("_PartsType")));
      build->armor(part).gearId = idOf(*armour);
      const UserBuildSummary summary(build, true);
      for (const ShownSkill& shown : listedSkills(summary)) EXPECT_NE(shown.skillId, skill);
      const GearTile tile = gearTile(*build, part);
      const std::string expected = Local::getSkillName(skill) + " " + std::to_string(level);
      bool onTile = false;
      for (const TileLine& line : tile.left) onTile = onTile || line.text == expected;
      for (const TileLine& line : tile.right) onTile = onTile || line.text == expected;
      EXPECT_TRUE(onTile) << expected;
      return;
    }
  }
  GTEST_SKIP() << "the default set has no armour piece with a skill below its activation level";
}

TEST_F(BuildCardLayout, ArmourOfSevenSkillsSplitsFiveAndTwo) {
  // The default set's pieces have fewer skills: the tile of a piece listing seven.
  std::vector<std::int64_t> skills;
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
    if (skills.size() == 7) break;
    skills.push_back(idOf(*row));
  }
  ASSERT_EQ(skills.size(), 7u);
  GearTile tile;
  tile.slot = 2;
  tile.kind = SlotKind::table;
  for (std::size_t i = 0; i < skills.size(); ++i)
    tile.skills.emplace_back(skills[i], static_cast<std::int64_t>(i + 1));
  tile.slotCodes = {2, 1, 0};
  UserArmorData gear;
  layOutColumns(tile, gear);
  ASSERT_EQ(tile.left.size(), 5u);
  ASSERT_EQ(tile.right.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(tile.left[i].text, Local::getSkillName(skills[i]) + " " + std::to_string(i + 1));
  }
  // The three decoration places (the third without a slot), then skills 6 and 7.
  EXPECT_EQ(tile.right[0].kind, TileLine::Kind::decoration);
  EXPECT_EQ(tile.right[1].kind, TileLine::Kind::decoration);
  EXPECT_EQ(tile.right[2].kind, TileLine::Kind::blank);
  EXPECT_EQ(tile.right[3].text, Local::getSkillName(skills[5]) + " 6");
  EXPECT_EQ(tile.right[4].text, Local::getSkillName(skills[6]) + " 7");
}

TEST_F(BuildCardLayout, SlotLevelsByKindAndTemplateDecorations) {
  UserBuild build;
  // A weapon with a size-2 slot first: weapon-kind level 6.
  std::int64_t weapon = 0;
  for (const DataTDRow* row : Cache::getTableRows(weaponTypeName(0))) {
    if (listAt(*row, "_SlotLevel", 0) == 2) {
      weapon = idOf(*row);
      break;
    }
  }
  ASSERT_NE(weapon, 0);
  build.weapon(UserBuild::kMainWeapon).gearId = weapon;
  EXPECT_EQ(gearTile(build, UserBuild::kMainWeapon).slotCodes[0], 6);
  // A table talisman's own size 2 stays 2.
  const auto amulets = Cache::getTableRows("amuletdata");
  ASSERT_FALSE(amulets.empty());
  build.talisman().gearId = idOf(*amulets.front());
  build.talisman().slots = {2, 0, 0};
  EXPECT_EQ(gearTile(build, UserBuild::kTalisman).slotCodes[0], 2);
  // A custom talisman (gear id 0, rarity not the default) is custom, with weapon-type slots +4.
  UserBuild custom;
  custom.talisman().custom = true;
  custom.talisman().gearId = 0;
  custom.talisman().rarity = 5;
  custom.talisman().slots = {2, 1, 0};
  custom.talisman().slotType = {1, 0, 0};
  const GearTile charm = gearTile(custom, UserBuild::kTalisman);
  EXPECT_EQ(charm.kind, SlotKind::customTalisman);
  EXPECT_EQ(charm.slotCodes, (std::array<int, 3>{6, 1, 0}));
  EXPECT_EQ(charm.name, Local::getTalismanName(5));

  // Template decoration −(skill × 10 + 3) on a size-3 armour slot: level 3, green size-4 jewel,
  // "<skill> 3".
  const std::int64_t skill = idOf(*Cache::getTableRows("skillcommondata").front());
  const TileLine line = decorationLine(3, -(skill * 10 + 3));
  EXPECT_EQ(line.kind, TileLine::Kind::decoration);
  EXPECT_EQ(line.slotCode, 3);
  EXPECT_EQ(line.gemSize, 4);
  EXPECT_TRUE(line.templateGem);
  EXPECT_FALSE(line.missing);
  EXPECT_EQ(line.text, Local::getSkillName(skill) + " 3");
  // −123 names skill 12, which the default set lacks: the question mark, never a crash.
  const TileLine unknown = decorationLine(3, -123);
  EXPECT_TRUE(unknown.missing);
  EXPECT_TRUE(unknown.text.empty());
  EXPECT_EQ(skillLine(12, 2).text, " 2");
  // No slot: a blank line; an empty slot: "[空位]" without a jewel.
  EXPECT_EQ(decorationLine(0, 0).kind, TileLine::Kind::blank);
  EXPECT_EQ(decorationLine(2, 0).gemSize, 0);
  EXPECT_EQ(decorationLine(2, 0).text, Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"}));
}

TEST_F(BuildCardLayout, EmptyBuildAndIdsTheTablesLack) {
  const auto empty = std::make_shared<UserBuild>();
  for (std::size_t slot = 0; slot < UserBuild::kSlots; ++slot) {
    const GearTile tile = gearTile(*empty, slot);
    EXPECT_EQ(tile.kind, SlotKind::empty);
    EXPECT_EQ(tile.name, Local::tr("loc_qyrn_empty_slot", {.def = "[空位]"}));
    EXPECT_EQ(tile.slotCodes, (std::array<int, 3>{}));
  }
  const UserBuildSummary summary(empty, true);
  EXPECT_TRUE(listedSkills(summary).empty());
  const CardStats stats = cardStats(summary);
  EXPECT_FALSE(stats.sharpness);
  EXPECT_TRUE(stats.elements.empty());
  EXPECT_EQ(stats.attack, "0");

  // Ids from an imported code that the tables lack: the question mark and an empty name.
  UserBuild unknown;
  unknown.armor(0).gearId = 987654321;
  unknown.armor(0).gems = {987654321, 0, 0};
  const GearTile tile = gearTile(unknown, 0);
  EXPECT_EQ(tile.icon.kind, TileIcon::Kind::missing);
  EXPECT_TRUE(tile.name.empty());
  EXPECT_TRUE(decorationLine(1, 987654321).missing);
}

}  // namespace
}  // namespace build_card
