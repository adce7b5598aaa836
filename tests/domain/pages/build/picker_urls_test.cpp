// The addresses the search-option cards open.
#include <gtest/gtest.h>

#include "domain/pages/build/picker_urls.h"

namespace {

// Each builder is expected to return a picker address: a missing id leaves out `highlight`, a
// negative id is shown by its absolute value followed by `&custom=1` (lockTalisman(-7) gives
// `highlight=7&custom=1`), lockArmor puts `part` before `highlight`, and excludeWeapon() with no
// type opens the longsword list.
TEST(SearchOptionCards, PickerAddresses) {
  using namespace picker_urls;
  // Each pair holds the address built by the call and the exact text expected; every call runs
  // once, when the table is built.
  const std::vector<std::pair<std::string, std::string>> table = {
      {skill(), "app://sub/choose/simulator/skillcommondata"},
      {skill(12), "app://sub/choose/simulator/skillcommondata?highlight=12"},
      {lockWeapon("bow", 5), "app://sub/choose/simulator-lock/weapons/bow?highlight=5"},
      {lockWeapon("longsword"), "app://sub/choose/simulator-lock/weapons/longsword"},
      {lockArmor(1), "app://sub/choose/simulator-lock/armordata?part=1"},
      {lockArmor(3, 40), "app://sub/choose/simulator-lock/armordata?part=3&highlight=40"},
      {lockArmor(0, -7), "app://sub/choose/simulator-lock/armordata?part=0&highlight=7&custom=1"},
      {lockTalisman(), "app://sub/choose/simulator-lock/amuletdata"},
      {lockTalisman(-7), "app://sub/choose/simulator-lock/amuletdata?highlight=7&custom=1"},
      {lockTalisman(9), "app://sub/choose/simulator-lock/amuletdata?highlight=9"},
      {excludeArmor(), "app://sub/choose/simulator-exclude/armordata"},
      {excludeArmor(-3), "app://sub/choose/simulator-exclude/armordata?highlight=3&custom=1"},
      {excludeTalisman(8), "app://sub/choose/simulator-exclude/amuletdata?highlight=8"},
      {excludeWeapon(), "app://sub/choose/simulator-exclude/weapons/longsword"},
      {excludeWeapon("bow", 61865984), "app://sub/choose/simulator-exclude/weapons/bow?highlight=61865984"},
      {decorLimits(), "app://sub/choose/my/accessorydata"},
  };
  // A failing row prints both strings, so the bad builder can be found from the expected address
  // alone.
  for (const auto& [made, expected] : table) EXPECT_EQ(made, expected);
}

}  // namespace
