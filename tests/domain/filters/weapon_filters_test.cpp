// Weapon stat and weapon-type filters over small weapon tables.
#include <gtest/gtest.h>

#include "base/buildsim/records/artian_digits.h"
#include "domain/filters/filter_fixture.h"
#include "domain/filters/weapon_special_filters.h"
#include "domain/filters/weapon_stat_filters.h"
#include "domain/filters/weapon_type_filters.h"

namespace {

TEST(WeaponFilters, AttackAffinityAndDefence) {
  GameTables tables;
  DataTD& weapons = tables.add(
      "longsword",
      {{"id", "INT"}, {"weapon_type", "INT"}, {"_Attack", "INT"}, {"_Critical", "INT"}, {"_Defense", "INT"}},
      {{I(1), I(0), I(100), I(0), I(0)},
       {I(2), I(0), I(50), I(-30), I(10)},
       {I(3), I(0), I(51), I(-35), I(-5)},
       {I(4), I(0), I(410), I(50), I(0)},
       {I(5), I(0), I(409), I(5), I(0)}});
  const ListRows rows = rowsOf(weapons);
  WeaponAttackFilter attack;
  // The defaults are a comparison index and a threshold index, not an attack value.
  EXPECT_EQ(attack.values, (FilterValues{2, 5}));
  EXPECT_EQ(WeaponAttackFilter::thresholds().size(), 37U);
  EXPECT_EQ(WeaponAttackFilter::thresholds().back(), 410);
  EXPECT_EQ(kept(attack, {2, 5}, rows), (Ids{1}));  // switched on untouched: exactly 100
  // Index 4 at threshold 0 keeps attack 51 but not 50, and index 0 at the last threshold (410)
  // keeps 409 but not 410. The second value therefore resolves through thresholds() rather than
  // being compared raw.
  EXPECT_EQ(kept(attack, {4, 0}, rows), (Ids{1, 3, 4, 5}));
  EXPECT_EQ(kept(attack, {0, 36}, rows), (Ids{1, 2, 3, 5}));

  WeaponAffinityFilter affinity;
  EXPECT_EQ(WeaponAffinityFilter::thresholds().size(), 17U);
  // Comparison 2 at threshold 6 keeps only affinity 0, and comparison 3 also keeps the positive 50
  // and 5. Comparison 0 at threshold 0 keeps -35 but not -30.
  EXPECT_EQ(kept(affinity, {2, 6}, rows), (Ids{1}));
  EXPECT_EQ(kept(affinity, {3, 6}, rows), (Ids{1, 4, 5}));
  EXPECT_EQ(kept(affinity, {0, 0}, rows), (Ids{3}));

  WeaponDefenceFilter defence;
  // Value 1 keeps defence of exactly 0 and value 0 keeps positive defence, so row 3 with -5 is
  // never kept.
  EXPECT_EQ(kept(defence, {1}, rows), (Ids{1, 4, 5}));
  EXPECT_EQ(kept(defence, {0}, rows), (Ids{2}));  // a negative value passes neither
}

TEST(WeaponFilters, ElementsFinalUpgradesAndCraftWeapons) {
  const std::int64_t artianId = kArtianBaseIds[0][0];
  GameTables tables;
  DataTD& weapons = tables.add("longsword",
                               {{"id", "INT"},
                                {"weapon_type", "INT"},
                                {"_Attribute", "INT"},
                                {"_SubAttribute", "INT"},
                                {"_SubAttributeValue", "INT"}},
                               {{I(1), I(0), I(1), I(2), I(5)},
                                {I(2), I(0), I(0), I(0), I(0)},
                                {I(artianId), I(0), I(3), I(0), I(0)}});
  const ListRows rows = rowsOf(weapons);
  ElementFilter element;
  // A row is kept when its _Attribute or _SubAttribute is among the chosen codes, so 2 keeps row 1
  // through its sub attribute. An empty choice keeps nothing.
  EXPECT_EQ(kept(element, {2}, rows), (Ids{1}));
  EXPECT_EQ(kept(element, {1, 2}, rows), (Ids{1}));  // once
  // Code 0 keeps the row with no element at all. The artian row's code 3 was never chosen, so it
  // never appears here.
  EXPECT_EQ(kept(element, {0}, rows), (Ids{2}));
  EXPECT_EQ(kept(element, {}, rows), (Ids{}));

  DataTD& tree = tables.add("longswordtree", {{"id", "INT"}, {"series_id", "INT"}, {"hasei_to_ids", "[]INT"}},
                            {{I(101), I(3), L({})}, {I(102), I(3), L({123})}});
  addRelation(weapons, "longswordtree");
  link(rowById(weapons, 1), "longswordtree", rowById(tree, 101));
  link(rowById(weapons, 2), "longswordtree", rowById(tree, 102));
  WeaponMaxUpgradedFilter maxUp;
  // A tree row with an empty hasei_to_ids list marks a final upgrade, while row 102 still leads on
  // to 123.
  EXPECT_EQ(kept(maxUp, {0}, rows), (Ids{1}));
  EXPECT_EQ(kept(maxUp, {1}, rows), (Ids{2, artianId}));  // no tree row counts as not final

  WeaponArtianFilter artian;
  // Value 0 keeps the row whose id is the first artian base id, and value 1 keeps the others.
  EXPECT_EQ(kept(artian, {0}, rows), (Ids{artianId}));
  EXPECT_EQ(kept(artian, {1}, rows), (Ids{1, 2}));
}

TEST(WeaponFilters, SharpnessAtHandicraftLevels) {
  // At handicraft level 2, the base bar 50, 50, 50, 50, 30 (total 230) becomes 50, 50, 50, 50, 40,
  // 10 (total 250). The extra 20 points raise the fifth entry to 40 and add a sixth of 10, and
  // trailing entries are not returned.
  EXPECT_EQ(WeaponSharpnessFilter::getSharpness(std::vector<std::int64_t>{50, 50, 50, 50, 30, 0, 0},
                                                std::vector<std::int64_t>{50, 50, 50, 50, 40, 20, 20}, 2),
            (std::vector<std::int64_t>{50, 50, 50, 50, 40, 10}));
  GameTables tables;
  DataTD& weapons = tables.add(
      "tachi",
      {{"id", "INT"}, {"weapon_type", "INT"}, {"_SharpnessValList", "[]INT"}, {"_TakumiValList", "[]INT"}},
      {{I(1), I(1), L({50, 50, 50, 50, 30, 0, 0}), L({10, 20, 20, 0})}, {I(2), I(1), L({50, 50}), L({10})}});
  const ListRows rows = rowsOf(weapons);
  WeaponSharpnessFilter sharpness;
  struct Case {
    FilterValues values;
    Ids ids;
  };
  // Weapon 2's bar is short: it is dropped whatever is asked.
  const Case cases[] = {
      {{2, 0, 2}, {1}}, {{2, 0, 3}, {}}, {{0, 1, 2}, {1}}, {{0, 1, 1}, {}}, {{5, 0, 3}, {1}}, {{5, 1, 3}, {}},
  };
  // All cases reuse one filter; kept overwrites its values each time.
  for (const Case& c : cases) EXPECT_EQ(kept(sharpness, c.values, rows), c.ids);
}

TEST(WeaponFilters, GunlanceSwitchAxeChargeBladeAndKinsect) {
  GameTables tables;
  DataTD& gunlances =
      tables.add("gunlance",
                 {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp07ShellType", "INT"}, {"wp07_shell_lv", "INT"}},
                 {{I(1), I(7), I(203273856), I(3)}, {I(2), I(7), I(-324406336), I(1)}});
  WeaponGunlanceTypeFilter shell;
  // Value 1 keeps gunlance 1, 0 keeps gunlance 2, and 2 keeps neither, so the value selects among
  // stored shell types rather than matching the column itself.
  EXPECT_EQ(kept(shell, {1}, rowsOf(gunlances)), (Ids{1}));
  EXPECT_EQ(kept(shell, {0}, rowsOf(gunlances)), (Ids{2}));
  EXPECT_EQ(kept(shell, {2}, rowsOf(gunlances)), (Ids{}));
  WeaponGunlanceLevelFilter level;
  // Value 2 keeps the gunlance stored at level 3, not the one at level 1.
  EXPECT_EQ(kept(level, {2}, rowsOf(gunlances)), (Ids{1}));

  DataTD& axes = tables.add(
      "slashaxe", {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp08BinType", "INT"}, {"_Wp08BinValue", "INT"}},
      {{I(1), I(8), I(3), I(0)}, {I(2), I(8), I(0), I(0)}});
  WeaponSlashAxePhialFilter axePhial;
  // Phial values match _Wp08BinType and _Wp09BinType as stored: 3 keeps axe 1 and 1 keeps blade 1.
  EXPECT_EQ(kept(axePhial, {3}, rowsOf(axes)), (Ids{1}));
  DataTD& blades = tables.add("chargeaxe", {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp09BinType", "INT"}},
                              {{I(1), I(9), I(1)}, {I(2), I(9), I(0)}});
  WeaponChargeBladePhialFilter bladePhial;
  EXPECT_EQ(kept(bladePhial, {1}, rowsOf(blades)), (Ids{1}));

  DataTD& glaives = tables.add("rod", {{"id", "INT"}, {"weapon_type", "INT"}, {"wp10_insect_level", "INT"}},
                               {{I(1), I(10), I(0)}, {I(2), I(10), I(14)}});
  WeaponInsectGlaiveLevelFilter kinsect;
  // The kinsect value is compared directly with wp10_insect_level, for 0 and 14 alike.
  EXPECT_EQ(kept(kinsect, {0}, rowsOf(glaives)), (Ids{1}));
  EXPECT_EQ(kept(kinsect, {14}, rowsOf(glaives)), (Ids{2}));
}

TEST(WeaponFilters, BowCoatings) {
  GameTables tables;
  DataTD& bows = tables.add("bow", {{"id", "INT"}, {"weapon_type", "INT"}, {"_isLoadingBin", "[]INT"}},
                            {{I(1), I(13), L({1, 1, 0, 1, 0, 0, 1, 0})}});
  const ListRows rows = rowsOf(bows);
  WeaponBowAmmoTypeFilter coatings;
  struct Case {
    FilterValues values;
    Ids ids;
  };
  // Every chosen coating must load, so 0, 1 keeps the bow while 2, 0 drops it. A repeated choice
  // acts like a single one, and an empty choice keeps the bow.
  const Case cases[] = {
      {{0, 1}, {1}}, {{4}, {1}}, {{6}, {1}}, {{3}, {}}, {{2, 0}, {}}, {{}, {1}}, {{4, 4}, {1}},
  };
  for (const Case& c : cases) EXPECT_EQ(kept(coatings, c.values, rows), c.ids);
}

// A packed "weapon_special" list: the two load masks, trait codes and special ammunition.
TdValue packedSpecial(std::int64_t lowMask, std::int64_t highMask, std::vector<std::pair<int, int>> traits,
                      std::vector<int> specialAmmo) {
  // With 96 entries, every index written below stays inside the list, including the masks at 4 and
  // 5, traits from 49 and special ammunition from 92.
  TdIntList w(96, 0);
  w[4] = lowMask;
  w[5] = highMask;
  for (const auto& [ammo, code] : traits) w[49 + ammo] = code;
  // Special ammunition is stored one higher than its number.
  for (std::size_t k = 0; k < specialAmmo.size(); ++k) w[92 + k] = specialAmmo[k] + 1;
  return TdValue(w);
}

TEST(WeaponFilters, BowgunAmmunitionAndHornMelodies) {
  GameTables tables;
  // Weapon 1 (light): ammunition 2 (bit 3 of the low mask) with traits {0, 1}, and 30 (bit 6 of
  // the high mask) with trait {2}, listed as special. Weapon 2 (heavy): ammunition 2 without traits.
  DataTD& bowguns =
      tables.add("lightbowgun", {{"id", "INT"}, {"weapon_type", "INT"}, {"weapon_special", "[]INT"}},
                 {{I(1), I(11), packedSpecial(1 << 3, 1 << 6, {{2, 2}, {30, 6}}, {30})},
                  {I(2), I(12), packedSpecial(1 << 3, 0, {}, {})},
                  {I(3), I(12), L({0, 0, 0})}});
  const ListRows rows = rowsOf(bowguns);
  BowgunAmmoTypeFilter ammo;
  struct Case {
    FilterValues values;
    Ids ids;
  };
  // Values are four flags (traits 0, 1, 2 and special) followed by the chosen ammunition types.
  // Row 3's three-entry list reaches neither mask, so that row passes only when no type is chosen.
  const Case cases[] = {
      {{0, 0, 0, 0}, {1, 2, 3}},   // nothing chosen
      {{0, 0, 0, 0, 2}, {1, 2}},   // below 25
      {{0, 0, 0, 0, 30}, {1}},     // above 25
      {{1, 1, 0, 0, 2}, {1}},      // traits 0 and 1
      {{0, 0, 1, 0, 2}, {}},       // trait 2 missing
      {{0, 0, 1, 0, 30}, {1}},     // trait 2
      {{0, 0, 0, 1, 30}, {1}},     // light-bowgun special ammunition
      {{0, 0, 0, 1, 2}, {}},       // not special
      {{0, 0, 0, 0, 2, 30}, {1}},  // every chosen type must pass
  };
  for (const Case& c : cases) EXPECT_EQ(kept(ammo, c.values, rows), c.ids);

  tables.add("hornskills", {{"id", "INT"}}, {{I(5)}, {I(9)}});
  DataTD& horns = tables.add("whistle", {{"id", "INT"}, {"weapon_type", "INT"}, {"weapon_special", "[]INT"}},
                             {{I(1), I(5), L({0, 8, 0, 0})}, {I(2), I(5), L({0, 0, 3, 4})}});
  WeaponHornSkillFilter horn;
  // With hornskills 5 and 9, value 1 keeps whistle 1 and value 0 keeps whistle 2.
  EXPECT_EQ(kept(horn, {1}, rowsOf(horns)), (Ids{1}));
  EXPECT_EQ(kept(horn, {0}, rowsOf(horns)), (Ids{2}));
}

}  // namespace
