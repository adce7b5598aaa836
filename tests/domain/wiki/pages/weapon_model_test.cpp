// The weapon page's model over small in-memory tables: the hunting horn's melodies and codes, the
// sharpness table, the type-specific texts, the bow's coating rows, the kinsect's levels and
// derivation, the bowgun's ammunition and parts, and the sliders' stops.
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/weapon/bowgun_ammo.h"
#include "domain/wiki/pages/weapon/horn_melodies.h"
#include "domain/wiki/pages/weapon/kinsect_levels.h"
#include "domain/wiki/pages/weapon/sharpness_cells.h"
#include "domain/wiki/pages/weapon/slider_stops.h"
#include "domain/wiki/pages/weapon/weapon_texts.h"

namespace {

TEST(HornMelodies, AHornPlaysTheRowsWhoseColoursItHasInTableOrder) {
  const std::vector<HornMelodyRow> rows{
      {1, "m1", {1, 1, 0, 0}}, {2, "m2", {1, 4, 0, 0}}, {0, "m3", {3, 2, 1, 0}},
      {5, "", {2, 2, 2, 2}},   {6, "m5", {0, 0, 0, 0}}, {7, "m6", {3, 8, 0, 0}},
  };
  const std::vector<HornMelody> melodies = HornMelodies::melodies({1, 2, 3}, rows, 3131947693);
  ASSERT_EQ(melodies.size(), 4u);  // rows 0, 2, 3 and 4; 1 and 5 need colours 4 and 8
  std::vector<std::array<std::int64_t, 4>> kept;
  for (const HornMelody& m : melodies) {
    std::array<std::int64_t, 4> colors{};
    for (std::size_t i = 0; i < m.notes.size(); ++i) colors[i] = m.notes[i].gameColor;
    kept.push_back(colors);
  }
  EXPECT_EQ(kept,
            (std::vector<std::array<std::int64_t, 4>>{{20, 20, 0, 0}, {7, 5, 20, 0}, {5, 5, 5, 5}, {}}));
  EXPECT_EQ(melodies[1].notes[0].number, 3);
  EXPECT_EQ(melodies[1].iconName, "img_icon_misc/img_icon_misc_216");
  EXPECT_EQ(melodies[0].iconName, "img_icon_misc/img_icon_misc_142");
  // Without a name key the high-frequency text names the melody; with one, its (here missing) text.
  EXPECT_EQ(melodies[0].name, "");
  EXPECT_NE(melodies[2].name, "---");
  EXPECT_EQ(HornMelodies::melodies({2, 2, 2}, {rows[3]}, 0)[0].name, "---");
  EXPECT_EQ(HornMelodies::melodies({2, 2, 2}, {rows[3]}, 12345)[0].name, "---");

  // A colour twice among the horn's tones takes the later position; a colour it lacks is 1.
  const std::vector<HornMelody> twice = HornMelodies::melodies({5, 6, 5}, {{1, "x", {5, 6, 0, 0}}}, 0);
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_EQ(twice[0].notes[0].number, 3);
  EXPECT_EQ(twice[0].notes[1].number, 2);
  EXPECT_EQ(twice[0].notes[0].gameColor, 14);
}

TEST(HornMelodies, CodesMapToTheirNumbersAndUnknownOnesToNone) {
  const std::pair<std::int64_t, int> highFrequency[] = {
      {-903091968, 0},  {60540128, 1},    {-1868362112, 2}, {1895501312, 3},
      {-1711223296, 4}, {1931677312, 5},  {-1068409344, 6}, {2096039680, 7},
      {1434692352, 8},  {-2078787200, 9}, {3131947693, 10}, {-1732136192, 11}};
  for (const auto& [code, number] : highFrequency)
    EXPECT_EQ(HornMelodies::highFrequencyNumber(code), number) << code;
  EXPECT_EQ(HornMelodies::highFrequencyNumber(static_cast<std::int32_t>(3131947693LL)), std::nullopt);
  EXPECT_EQ(HornMelodies::highFrequencyText(-903091968), "---");
  EXPECT_EQ(HornMelodies::highFrequencyText(7), "---");
  EXPECT_EQ(HornMelodies::echoNumber(-251547536), 3);
  EXPECT_EQ(HornMelodies::echoNumber(650049344), 6);
  EXPECT_EQ(HornMelodies::echoText(99), "");
  const std::int64_t games[] = {0, 20, 5, 7, 10, 14, 17, 16, 1, 0};
  for (int tone = 0; tone <= 9; ++tone) EXPECT_EQ(HornMelodies::gameColor(tone), games[tone]) << tone;
}

TEST(HornMelodies, TonesAndRowsComeFromTheirTables) {
  GameTables data;
  data.add("wp05musicskilltonetable",
           {{"id", "INT"}, {"_ToneColor1", "INT"}, {"_ToneColor2", "INT"}, {"_ToneColor3", "INT"}},
           {{I(7), I(1), I(4), I(6)}});
  data.add("wp05musicskilltonecolortable",
           {{"id", "INT"},
            {"icon_id", "INT"},
            {"name_key", "STR"},
            {"_ToneColor1", "INT"},
            {"_ToneColor2", "INT"},
            {"_ToneColor3", "INT"},
            {"_ToneColor4", "INT"}},
           {{I(1), I(3), S("k1"), I(1), I(1), I(0), I(0)}, {I(2), I(0), S(""), I(4), I(6), I(1), I(0)}});
  EXPECT_EQ(HornMelodies::weaponTones(7), (std::array<std::int64_t, 3>{1, 4, 6}));
  EXPECT_EQ(HornMelodies::weaponTones(8), (std::array<std::int64_t, 3>{0, 0, 0}));
  const std::vector<HornMelodyRow> rows = HornMelodies::melodyRows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].iconId, 3);
  EXPECT_EQ(rows[0].nameKey, "k1");
  EXPECT_EQ(rows[1].toneColors, (std::array<std::int64_t, 4>{4, 6, 1, 0}));
}

TEST(WeaponRows, TypeTextsCoatingsAndSliderStops) {
  EXPECT_EQ(WeaponTexts::shellingLevel(3), "Lv3");
  EXPECT_EQ(WeaponTexts::kinsectLevel(0), "Lv1");
  // Phial types 0 and 1 carry no value; type 2 with value 30 shows 300.
  EXPECT_EQ(WeaponTexts::slashAxePhial(0, 30).find(' '), std::string::npos);
  EXPECT_EQ(WeaponTexts::slashAxePhial(1, 30).find(" 300"), std::string::npos);
  const std::string phial = WeaponTexts::slashAxePhial(2, 30);
  EXPECT_EQ(phial.substr(phial.size() - 4), " 300");

  // Rows 3 and 4 read data positions 4 and 3.
  EXPECT_EQ(WeaponTexts::coatingRows({1, 1, 0, 1, 0, 0, 0, 0}),
            (std::array<bool, 8>{true, true, false, false, true, false, false, false}));
  EXPECT_EQ(WeaponTexts::coatingRows({1}), (std::array<bool, 8>{true}));

  std::vector<std::int64_t> kinsect;
  for (int i = 0; i <= slider_stops::kKinsectPositions; ++i)
    kinsect.push_back(slider_stops::kinsectLevelIndex(i));
  EXPECT_EQ(kinsect, (std::vector<std::int64_t>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  std::vector<std::int64_t> parts;
  for (int i = 0; i <= 3; ++i) parts.push_back(*slider_stops::partIndex(3, i));
  EXPECT_EQ(parts, (std::vector<std::int64_t>{0, 0, 1, 2}));
  EXPECT_EQ(slider_stops::partIndex(0, 0), std::nullopt);
  EXPECT_EQ(slider_stops::partIndex(1, 1), 0);
  EXPECT_EQ(slider_stops::handicraftLevel(7), 5);
}

}  // namespace

namespace {

using Cells = std::array<std::int64_t, 7>;

class SharpnessPanel : public ::testing::Test {
 protected:
  // One long sword per case: base, handicraft values, added sharpness.
  const DataTDRow& sword(TdValue base, TdValue takumi, std::int64_t added) {
    data.add("longsword",
             {{"id", "INT"},
              {"weapon_type", "INT"},
              {"_SharpnessValList", "[]INT"},
              {"_TakumiValList", "[]INT"},
              {"_SharpnessAdded", "INT"}},
             {{I(1), I(0), std::move(base), std::move(takumi), I(added)}});
    return *Cache::getTableRowByIDSafely("longsword", 1);
  }
  GameTables data;
};

TEST_F(SharpnessPanel, TheTableShowsTheHitsAtTheChosenLevel) {
  struct Case {
    TdValue base, takumi;
    std::int64_t added, level;
    Cells cells;
  };
  const Case cases[] = {
      // The worked example: M = [50, 60, 50, 50, 20, 20, 0], extra 50.
      {L({50, 60, 50, 40, 0, 0, 0}), L({10, 20, 20, 0}), 0, 5, {50, 60, 50, 50, 20, 20, 0}},
      {L({50, 60, 50, 40, 0, 0, 0}), L({10, 20, 20, 0}), 0, 2, {50, 60, 50, 50, 10, 0, 0}},
      {L({50, 60, 50, 40, 0, 0, 0}), L({10, 20, 20, 0}), 0, 0, {50, 60, 50, 40, 0, 0, 0}},
      // No handicraft values: every level alike.
      {L({50, 60, 50, 40, 0, 0, 0}), L({0, 0, 0, 0}), 0, 3, {50, 60, 50, 40, 0, 0, 0}},
      // Extra 25 at level 5: the whole maximum.
      {L({50, 60, 50, 40, 0, 0, 0}), L({10, 15, 0, 0}), 0, 5, {50, 60, 50, 50, 15, 0, 0}},
      // Addition 20 with red 30: red gives 10 twice, the top colour takes 20.
      {L({30, 40, 50, 0, 0, 0, 0}), L({0, 0, 0, 0}), 20, 5, {10, 40, 70, 0, 0, 0, 0}},
      // Addition with no colour holding 10: the taking stops and the top colour still gets it.
      {L({5, 5, 0, 0, 0, 0, 0}), L({0, 0, 0, 0}), 20, 0, {5, 25, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SharpnessCells::at(sword(c.base, c.takumi, c.added), c.level), c.cells) << c.level;
  }
  EXPECT_EQ(SharpnessCells::captionSuffix(3), "+30");
  EXPECT_EQ(SharpnessCells::captionSuffix(0), "");
}

}  // namespace

namespace {

TEST(KinsectLevels, ValuesAtTheLevelAndTheDerivationFromTheRecipes) {
  GameTables data;
  data.add("rodinsectdata", {{"id", "INT"}, {"_Attack", "[]INT"}, {"_MoveSpeed", "[]INT"}},
           {{I(1), L({10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), L({1, 2})},
            {I(2), L({}), L({})},
            {I(3), L({}), L({})},
            {I(4), L({}), L({})}});
  data.add("rodinsectrecipedata", {{"id", "INT"}, {"prev_id", "INT"}},
           {{I(1), I(0)}, {I(3), I(1)}, {I(2), I(1)}});
  Cache::preloadRelations();
  const DataTDRow& first = *Cache::getTableRowByIDSafely("rodinsectdata", 1);
  EXPECT_EQ(KinsectLevels::valueAt(first, "_Attack", 0), "10");
  EXPECT_EQ(KinsectLevels::valueAt(first, "_Attack", 9), "19");
  // A short list, or no list at all, shows "-".
  EXPECT_EQ(KinsectLevels::valueAt(first, "_MoveSpeed", 9), "-");
  EXPECT_EQ(KinsectLevels::valueAt(first, "_RecoveryValue", 0), "-");

  EXPECT_EQ(KinsectLevels::parentId(first), 0);
  EXPECT_EQ(KinsectLevels::childIds(1), (std::vector<std::int64_t>{3, 2}));
  EXPECT_EQ(KinsectLevels::parentId(*Cache::getTableRowByIDSafely("rodinsectdata", 3)), 1);
  // Neither parent nor children: the page has no derivation group.
  EXPECT_EQ(KinsectLevels::parentId(*Cache::getTableRowByIDSafely("rodinsectdata", 4)), 0);
  EXPECT_TRUE(KinsectLevels::childIds(4).empty());
}

}  // namespace

namespace {

constexpr std::int64_t kLevel2 = 1468794112;
constexpr std::int64_t kCannotLoad = -1067201536;

// A bowgun list: every kind at level 2 with capacity j + 1, rapid at position 7; position 6
// cannot be loaded (but is flagged rapid) and position 3 has capacity 0.
std::vector<std::int64_t> bowgunList(std::int64_t pattern1, std::int64_t pattern2) {
  std::vector<std::int64_t> list(84, 0);
  for (int j = 0; j < 20; ++j) {
    list[j] = kLevel2;
    list[20 + j] = j + 1;
  }
  list[6] = kCannotLoad;
  list[60 + 6] = 1;
  list[60 + 7] = 1;
  list[20 + 3] = 0;
  list[80] = pattern1;
  list[81] = pattern2;
  return list;
}

const BowgunAmmoRow& rowOf(const std::vector<BowgunAmmoRow>& rows, std::int64_t item) {
  return *std::find_if(rows.begin(), rows.end(), [item](const BowgunAmmoRow& r) { return r.itemId == item; });
}

TEST(BowgunAmmo, RowsFollowTheTableOrderAndTheFittedParts) {
  const std::vector<std::int64_t> list = bowgunList(0, 0);
  // A part without effect: every loadable value as the weapon has it.
  const std::vector<BowgunAmmoRow> plain = BowgunAmmo::rows(list, std::vector<std::int64_t>{12345});
  ASSERT_EQ(plain.size(), 20u);
  EXPECT_EQ(plain[3].itemId, 67108932);
  EXPECT_EQ(plain[3].dataPosition, 5);
  EXPECT_EQ(plain[3].capacity.shown, 6);
  for (const BowgunAmmoRow& row : plain) {
    if (row.dataPosition == 6) {
      EXPECT_FALSE(row.loadable);
      EXPECT_FALSE(row.rapid);
      EXPECT_EQ(row.level.tone, AmmoTone::none);
      EXPECT_EQ(row.capacity.text(), "-");
    } else if (row.dataPosition == 3) {
      EXPECT_EQ(row.capacity.tone, AmmoTone::none);
      EXPECT_EQ(row.capacity.text(), "-");
      EXPECT_EQ(row.level.tone, AmmoTone::same);
    } else {
      EXPECT_EQ(row.level.tone, AmmoTone::same) << row.itemId;
      EXPECT_EQ(row.capacity.tone, AmmoTone::same) << row.itemId;
      EXPECT_EQ(row.rapid, row.dataPosition == 7);
    }
  }

  // Part 1473194112 adds one to the capacities of 67108916–67108920.
  const std::vector<BowgunAmmoRow> capacity = BowgunAmmo::rows(list, std::vector<std::int64_t>{1473194112});
  for (std::int64_t item = 67108916; item <= 67108920; ++item) {
    const BowgunAmmoRow& row = rowOf(capacity, item);
    EXPECT_EQ(row.capacity.shown, row.capacity.base + 1);
    EXPECT_EQ(row.capacity.tone, AmmoTone::raised);
    EXPECT_EQ(row.level.tone, AmmoTone::same);
  }
  EXPECT_EQ(rowOf(capacity, 67108901).capacity.tone, AmmoTone::same);
  // Part −1038615616 raises four levels.
  const std::vector<BowgunAmmoRow> level = BowgunAmmo::rows(list, std::vector<std::int64_t>{-1038615616});
  int raised = 0;
  for (const BowgunAmmoRow& row : level) raised += row.level.tone == AmmoTone::raised ? 1 : 0;
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(rowOf(level, 67108916).level.text(), "3");
  // A level code of none of the four is level 0; a lowered value is red.
  EXPECT_EQ(BowgunAmmo::shellLevel(7), 0);
  EXPECT_EQ(BowgunAmmo::shellLevel(1769455744), 3);
  EXPECT_EQ(BowgunAmmo::value(3, 2).tone, AmmoTone::lowered);
}

TEST(BowgunAmmo, SlotPartsChosenAndFitted) {
  GameTables data;
  data.add("heavybowgun", {{"id", "INT"}, {"_CustomizePattern", "[]INT"}},
           {{I(1), L({5, 6})}, {I(2), L({9, 9})}});
  data.add("bowguncustomizedata",
           {{"id", "INT"}, {"_PatternID", "INT"}, {"_IsFirstSetting", "INT"}, {"_ItemID", "INT"}},
           {{I(5), I(5), I(0), I(300)}, {I(5), I(5), I(1), I(1473194112)}, {I(5), I(5), I(0), I(200)}});
  data.add("bowguncustomizeitemdata", {{"id", "INT"}}, {{I(1473194112)}, {I(200)}, {I(300)}});
  Cache::preloadRelations();
  const DataTDRow& gun = *Cache::getTableRowByIDSafely("heavybowgun", 1);
  const std::vector<std::int64_t> list = bowgunList(5, 6);

  // The default part first, then the others in their order.
  const std::vector<const DataTDRow*> parts = BowgunAmmo::slotParts(gun, list, 0);
  std::vector<std::int64_t> items;
  for (const DataTDRow* part : parts) items.push_back(BowgunAmmo::partItemId(*part));
  EXPECT_EQ(items, (std::vector<std::int64_t>{1473194112, 300, 200}));
  EXPECT_EQ(BowgunAmmo::chosenPart(parts, 2), parts[2]);
  EXPECT_EQ(BowgunAmmo::chosenPart(parts, 3), parts[0]);
  // Slot 2's pattern has no parts: it fits nothing.
  EXPECT_TRUE(BowgunAmmo::slotParts(gun, list, 1).empty());
  EXPECT_EQ(BowgunAmmo::chosenPart({}, 0), nullptr);
  EXPECT_EQ(BowgunAmmo::fittedItems(gun, list, {1, 0}), (std::vector<std::int64_t>{300}));
  EXPECT_EQ(BowgunAmmo::fittedItems(gun, list, {0, 0}), (std::vector<std::int64_t>{1473194112}));
  EXPECT_TRUE(
      BowgunAmmo::fittedItems(*Cache::getTableRowByIDSafely("heavybowgun", 2), bowgunList(9, 9), {0, 0})
          .empty());
}

}  // namespace
