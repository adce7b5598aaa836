// The artian bars: the bonus icon each index stands for, the bars' cells and sizes, the empty
// digit list filled in place, and digits from outside that name nothing.
#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

#include <memory>

#include "support/default_data_set.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/widgets/artian/artian_weapon_info.h"
#include "ui/shell/view_registry.h"

namespace {

// Weapon ids looked up in the default data set. The bowgun's weapon type is 11, as the test at the
// end of the next-but-one test checks.
constexpr std::int64_t kLongsword = 50331799;
constexpr std::int64_t kLightBowgun = 61866141;

TEST(ArtianCombine, BonusIconByIndexAndType) {
  struct Case {
    std::int64_t index;
    int type;
    int icon;
  };
  // Index 0, 5, 9 and -1 give no icon (-1). Index 3 depends on the type: types 11 and 12 give 9,
  // types 0, 10 and 13 give 2. Index 1 gives 0, 2 gives 3, and 4 on type 11 gives 1.
  const Case cases[] = {{0, 0, -1}, {1, 0, 0},  {2, 0, 3},  {3, 0, 2},  {3, 10, 2}, {3, 11, 9},
                        {3, 12, 9}, {3, 13, 2}, {4, 11, 1}, {5, 0, -1}, {9, 0, -1}, {-1, 0, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(bonusIconNumber(c.index, c.type), c.icon) << c.index << " on type " << c.type;
  }
  // Index 0 gives icon -1, so the widget has no children. Its object name carries the number, and
  // the later tests find icons by that name.
  std::unique_ptr<QWidget> none(buildBonusIcon(0, 0));
  EXPECT_TRUE(none->children().isEmpty());
  EXPECT_EQ(none->objectName(), "bonusIcon-1");
}

TEST(ArtianBar, FillsAnEmptyListAndDrawsEveryCell) {
  REQUIRE_DEFAULT_DATA_SET();
  std::vector<std::int64_t> digits;
  std::unique_ptr<QWidget> bar(buildArtianBar(kLongsword, digits));
  // The empty vector is filled in place with 11 zeros.
  EXPECT_EQ(digits, std::vector<std::int64_t>(11, 0));
  EXPECT_EQ(bar->sizeHint(), QSize(256, 32));
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(bar->findChild<QWidget*>(QStringLiteral("artianPart%1").arg(i)), nullptr);
  for (int i = 0; i < 5; ++i)
    EXPECT_NE(bar->findChild<QWidget*>(QStringLiteral("artianRoll%1").arg(i)), nullptr);

  std::vector<std::int64_t> none;
  std::unique_ptr<QWidget> split(buildArtianBarSplit(kLongsword, none));
  // The split bar fills an empty list to 11 entries as well.
  EXPECT_EQ(none.size(), 11u);
  EXPECT_EQ(split->sizeHint(), QSize(256, 128));
}

TEST(ArtianBar, ShowsRollsAndPartBonusesAndIgnoresDigitsThatNameNothing) {
  REQUIRE_DEFAULT_DATA_SET();
  // Part bonuses 1 (affinity) and 9 (none); element 9 (none); rolls ammo, element, 7 (none).
  std::vector<std::int64_t> digits = {0, 1, 9, 9, 2, 0, 3, 4, 7, 0, 0};
  std::unique_ptr<QWidget> bar(buildArtianBarSplit(kLightBowgun, digits));
  const auto roll = [&](int i) { return bar->findChild<QWidget*>(QStringLiteral("artianRoll%1").arg(i)); };
  EXPECT_NE(roll(0)->findChild<QWidget*>("bonusIcon9"), nullptr);  // ammo on a bowgun
  EXPECT_NE(roll(1)->findChild<QWidget*>("bonusIcon1"), nullptr);
  // Digits that name nothing show the empty icon, bonusIcon-1.
  EXPECT_NE(roll(2)->findChild<QWidget*>("bonusIcon-1"), nullptr);
  const auto part = [&](int i) { return bar->findChild<QWidget*>(QStringLiteral("artianPart%1").arg(i)); };
  EXPECT_NE(part(0)->findChild<QWidget*>("bonusIcon3"), nullptr);
  EXPECT_NE(part(1)->findChild<QWidget*>("bonusIcon-1"), nullptr);
  EXPECT_EQ(digits[2], 9);  // stored digits stay as they came
  // Type 11 is why index 3 shows icon 9 here instead of the 2 that type 0 gives.
  EXPECT_EQ(ArtianWeaponInfo::of(kLightBowgun).weaponType, 11);
}

TEST(ArtianBar, RegistrySlotLeavesTheCallersDigits) {
  REQUIRE_DEFAULT_DATA_SET();
  registerArtianBar();
  // The digits are const and empty, so the registry slot cannot fill them in place, yet it still
  // builds a split bar at full size.
  const std::vector<std::int64_t> digits;
  std::unique_ptr<QWidget> bar(ViewRegistry::artianBarSplit(kLongsword, digits, nullptr));
  EXPECT_EQ(bar->objectName(), "artianBarSplit");
  EXPECT_EQ(bar->sizeHint(), QSize(256, 128));
}

}  // namespace
