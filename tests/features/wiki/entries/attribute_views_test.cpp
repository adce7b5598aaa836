// The attribute views as a card shows them: box widths, chip texts and colours, the empty boxes
// that keep a card's columns aligned, and the slot strip.
#include <gtest/gtest.h>

#include "entries_fixture.h"
#include "features/wiki/views/attr_chip.h"
#include "features/wiki/views/attr_item_mix.h"
#include "features/wiki/views/attr_slots.h"
#include "features/wiki/views/attr_weapon_sharpness.h"
#include "features/wiki/views/attr_weapon_stats.h"
#include "ui/game/widgets/gear/weapon_gauge.h"
#include "ui/kit/stack_box.h"

namespace {

// Fixture for checking attribute views against one hammer table: it adds the rows and reads the
// chips of a built view as text and colour pairs, so each case can compare what a card would show.
class AttributeValuesInViews : public EntriesTest {
 protected:
  // Hammers 1 (fire 25, attack raised), 2 (no element), 3 (fire and water, element lowered),
  // 4 (no sharpness list).
  void addHammers() {
    // The values follow the column order above. Row 1 is attack 200, affinity -15, attribute 1 at
    // 25 and _AttackModed 5. Row 2 has _AttackModed -5. Row 3 has attribute 1 at 12, sub attribute
    // 2 at 8 and _AttributeValueModed -3. Rows 1 to 3 share one sharpness list and one handicraft
    // list.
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
         {"_AttackModed", "INT"},
         {"_AttributeValueModed", "INT"},
         {"_SharpnessValList", "[]INT"},
         {"_TakumiValList", "[]INT"}},
        {{I(weaponId(4, 1)), I(4), I(200), I(-15), I(1), I(25), I(0), I(0), I(0), I(5), I(0),
          L({50, 50, 50, 50, 50, 0, 0}), L({10, 10, 0, 0})},
         {I(weaponId(4, 2)), I(4), I(100), I(0), I(0), I(0), I(0), I(0), I(0), I(-5), I(0),
          L({50, 50, 50, 50, 50, 0, 0}), L({10, 10, 0, 0})},
         {I(weaponId(4, 3)), I(4), I(100), I(0), I(1), I(12), I(2), I(8), I(0), I(0), I(-3),
          L({50, 50, 50, 50, 50, 0, 0}), L({10, 10, 0, 0})},
         {I(weaponId(4, 4)), I(4), I(100), I(0), I(0), I(0), I(0), I(0), I(0), I(0), I(0), L({}), L({})}});
  }
  // The chips' texts with their colours.
  static std::vector<std::pair<QString, QRgb>> chips(const QWidget* view) {
    std::vector<std::pair<QString, QRgb>> out;
    // Chips come back in findChildren order, and the cases compare by position, so that order must
    // match the order in which the view places its chips.
    for (const AttrChip* c : view->findChildren<AttrChip*>()) out.emplace_back(c->text(), c->color().rgba());
    return out;
  }
};

TEST_F(AttributeValuesInViews, WeaponChipsSitInFixedBoxesInTheirChangeColours) {
  addHammers();
  // The rows are looked up under the "weapons" key even though the table is "hammer". The type 4
  // carried in weaponId leads the lookup to that table.
  const DataTDRow& fire = row("weapons", weaponId(4, 1));
  const DataTDRow& plain = row("weapons", weaponId(4, 2));
  const DataTDRow& dual = row("weapons", weaponId(4, 3));
  struct Case {
    const char* what;
    QWidget* view;
    int width;
    std::vector<std::pair<QString, QRgb>> chips;
  };
  // Worked values: the attack text is 5.2 times _Attack (200 to 1040, 100 to 520), with the raw
  // value in brackets. Its colour follows the sign of _AttackModed: green for 5, red for -5.
  // Element values are ten times the table value (25 to 250, 12 to 120, 8 to 80), and a dual
  // element takes a box twice as wide.
  const Case cases[] = {
      {"attack, raised", AttrWeaponAttack().widgetBuilder(fire), 100, {{"1040(200)", 0xFF74CF85}}},
      {"attack, lowered", AttrWeaponAttack().widgetBuilder(plain), 100, {{"520(100)", 0xFFEF7C74}}},
      {"affinity", AttrAffinity().widgetBuilder(fire), 120, {{"-15%", 0xFFFFFFFF}}},
      {"element", AttrWeaponElement().widgetBuilder(fire), 120, {{"250", 0xFFFFFFFF}}},
      {"no element", AttrWeaponElement().widgetBuilder(plain), 120, {{"-", 0xFFFFFFFF}}},
      {"two elements",
       AttrWeaponElement().widgetBuilder(dual),
       240,
       {{"120", 0xFFEF7C74}, {"80", 0xFFEF7C74}}},
      {"defence", AttrDefenceBonus().widgetBuilder(plain), 120, {{"0", 0xFFFFFFFF}}},
  };
  for (const Case& c : cases) {
    // Each built view is owned here and deleted at the end of its iteration, so no case leaves
    // widgets behind for the next.
    std::unique_ptr<QWidget> view(c.view);
    // Equal minimum and maximum widths mean a fixed box, so a card's columns line up whatever text
    // the chip holds.
    EXPECT_EQ(view->minimumWidth(), c.width) << c.what;
    EXPECT_EQ(view->maximumWidth(), c.width) << c.what;
    const auto got = chips(view.get());
    // Stops this test before the index loop when the counts differ, so mismatched lists are never
    // read out of range.
    ASSERT_EQ(got.size(), c.chips.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].first.toStdString(), c.chips[i].first.toStdString()) << c.what;
      EXPECT_EQ(got[i].second, c.chips[i].second) << c.what;
    }
  }
}

TEST_F(AttributeValuesInViews, SharpnessAtFullHandicraftOrAnEmptyBox) {
  addHammers();
  // Row 1 has bars of 50, 50, 50, 50, 50, 0, 0 and handicraft 10, 10, 0, 0, which the gauge should
  // show at full handicraft.
  std::unique_ptr<QWidget> gauge(AttrMeleeWeaponSharpness().widgetBuilder(row("weapons", weaponId(4, 1))));
  const auto* shown = gauge->findChild<WeaponGauge*>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->shown().level, 2);  // two levels of 10 points between the bars
  // The handicraft points are added from the fifth bar on: 50 + 10 gives 60, and the empty sixth
  // bar becomes 10.
  EXPECT_EQ(shown->shown().segments, (std::vector<std::int64_t>{50, 50, 50, 50, 60, 10, 0}));
  EXPECT_EQ(shown->size(), QSize(112, 12));

  // Row 4 has empty lists, so no gauge is built, but a fixed 150 × 20 box still takes its place in
  // the column.
  std::unique_ptr<QWidget> empty(AttrMeleeWeaponSharpness().widgetBuilder(row("weapons", weaponId(4, 4))));
  EXPECT_EQ(empty->findChild<WeaponGauge*>(), nullptr);
  EXPECT_EQ(empty->minimumSize(), QSize(150, 20));
  EXPECT_EQ(empty->maximumSize(), QSize(150, 20));
}

TEST_F(AttributeValuesInViews, RecipesAndSlots) {
  // Recipe 10 makes item 1 from item 2. Item 4 appears in no recipe at all.
  data.add("itemdata", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(4)}});
  data.add("itemrecipe", {{"id", "INT"}, {"item_id", "INT"}, {"item_ids", "[]INT"}, {"_Num", "INT"}},
           {{I(10), I(1), L({2}), I(1)}});
  // Both the product and the ingredient columns point at itemdata, so a recipe can be reached from
  // either item.
  link("itemrecipe", {{"item_id", "itemdata"}, {"item_ids", "itemdata"}});
  // An item without recipes: a box of width 0; an ingredient only: an empty box.
  std::unique_ptr<QWidget> none(AttrItemMix().widgetBuilder(row("itemdata", 4)));
  EXPECT_EQ(none->maximumWidth(), 0);
  std::unique_ptr<QWidget> ingredient(AttrItemMix().widgetBuilder(row("itemdata", 2)));
  // A positive width with no child widgets is the empty box that keeps the column aligned for an
  // item used only as an ingredient.
  EXPECT_GT(ingredient->maximumWidth(), 0);
  EXPECT_TRUE(ingredient->findChildren<QWidget*>().isEmpty());
  std::unique_ptr<QWidget> made(AttrItemMix().widgetBuilder(row("itemdata", 1)));
  EXPECT_FALSE(made->findChildren<QWidget*>().isEmpty());

  // Three slot icons of 18 × 18, 16 apart, in a 50 × 18 strip.
  data.add("armordata", {{"id", "INT"}, {"_SlotLevel", "[]INT"}}, {{I(1), L({2})}});
  // The armour lists a single slot level, yet the strip still draws three icons.
  std::unique_ptr<QWidget> strip(AttrSlots().widgetBuilder(row("armordata", 1)));
  auto* box = qobject_cast<LayerBox*>(strip.get());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->minimumSize(), QSize(50, 18));
  std::vector<QRectF> places;
  for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    places.push_back(box->nominalRectOf(child));
  // Icons 18 wide at steps of 16 overlap by 2 px each. The last one ends at 32 + 18 = 50, the
  // strip's width.
  EXPECT_EQ(places, (std::vector<QRectF>{{0, 0, 18, 18}, {16, 0, 18, 18}, {32, 0, 18, 18}}));
}

}  // namespace
