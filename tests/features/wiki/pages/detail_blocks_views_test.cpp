// The shared blocks of the detail pages over small in-memory tables with the real entries: the
// gear skill list, the crafting group, the related-weapons region and the column of cards that
// builds a few at a time.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QLayout>

#include <memory>
#include <vector>

#include "domain/gamedata/app_persist.h"
#include "features/wiki/entries/entries_fixture.h"
#include "features/wiki/pages/blocks/crafting_group.h"
#include "features/wiki/pages/blocks/deferred_column.h"
#include "features/wiki/pages/blocks/gear_skill_list.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/shell/global_state.h"

namespace {

QStringList shownTexts(const QWidget* root, const char* name) {
  QStringList found;
  for (const AutoSizeText* text : root->findChildren<AutoSizeText*>(QLatin1String(name)))
    found << text->text();
  return found;
}

class EquipmentBlocksInViews : public EntriesTest {};

TEST_F(EquipmentBlocksInViews, GearSkillsShowTheLevelAfterTheNameAndNoneWithoutSkills) {
  addSkills();
  // A talisman's [0, 12, 0]: one entry, the level after it.
  std::unique_ptr<QWidget> list(detail_blocks::buildGearSkillList({{12, 2}}));
  EXPECT_EQ(shownTexts(list.get(), "entryName"), QStringList{"Attack Boost"});
  EXPECT_EQ(shownTexts(list.get(), "skillLevelSuffix"), QStringList{" 2"});
  EXPECT_EQ(list->findChild<QWidget*>("noSkills"), nullptr);
  // The level in the name, as decorations show it.
  list.reset(detail_blocks::buildGearSkillList({{12, 3}, {40, 1}}, detail_blocks::GearSkillLevel::inName));
  EXPECT_EQ(shownTexts(list.get(), "entryName"), (QStringList{"Attack Boost Lv.3", "Guard Lv.1"}));
  EXPECT_TRUE(shownTexts(list.get(), "skillLevelSuffix").isEmpty());
  // None at all, and a skill without a row, which shows nothing in its place.
  list.reset(detail_blocks::buildGearSkillList({}));
  EXPECT_EQ(list->objectName(), "noSkills");
  list.reset(detail_blocks::buildGearSkillList({{999, 1}}));
  EXPECT_TRUE(shownTexts(list.get(), "entryName").isEmpty());
}

TEST_F(EquipmentBlocksInViews, CraftingShowsUnlocksOnlyWhenThereAreAndOneCellPerMaterial) {
  data.add("itemdata", {{"id", "INT"}, {"_Name", "STR"}}, {{I(101), S("i101")}, {I(102), S("i102")}});
  CraftingModel model;
  model.materials = {{101, 2}, {102, 5}};
  std::unique_ptr<QWidget> content(detail_blocks::buildCraftingContent(model));
  EXPECT_EQ(content->findChild<QWidget*>("unlockHeading"), nullptr);
  EXPECT_NE(content->findChild<QWidget*>("materialsHeading"), nullptr);
  EXPECT_EQ(content->findChild<DynamicGrid*>("materials")->findChildren<InkWell*>().size(), 2);
  EXPECT_EQ(shownTexts(content.get(), "valueText"), (QStringList{"2", "5"}));

  model.unlockItemId = 102;
  content.reset(detail_blocks::buildCraftingContent(model));
  EXPECT_NE(content->findChild<QWidget*>("unlockHeading"), nullptr);
  EXPECT_NE(content->findChild<QWidget*>("unlockConditions"), nullptr);
}

class RelatedWeaponsGroupView : public EntriesTest {
 protected:
  void SetUp() override {
    EntriesTest::SetUp();
    AppPersist::init();
    GlobalState::instance().relatedWeaponType = 0;
    addSkills();
    addWeapon("bow", 13, 1);
    addWeapon("lance", 6, 2);
  }
  void TearDown() override {
    GlobalState::instance().relatedWeaponType = 0;
    AppPersist::clearRegistry();
    EntriesTest::TearDown();
  }
  static QColor fill(const RelatedWeaponsGroup& group, int type) {
    return static_cast<DecoratedBox*>(group.selector()->segment(type))->decoration().fill;
  }
};

TEST_F(RelatedWeaponsGroupView, SegmentColoursFollowTheCountsAndATapRebuildsOnlyTheRegion) {
  const int bow = weaponTypeIndex(WeaponType::bow);
  const int lance = weaponTypeIndex(WeaponType::lance);
  RelatedWeaponRows rows;
  rows[bow] = {{weaponId(bow, 1), ""}, {weaponId(bow, 1), ""}};
  rows[lance] = {{weaponId(lance, 2), "x3"}};
  RelatedWeaponsGroup group(rows);
  EXPECT_EQ(group.buildCount(), 1);
  EXPECT_EQ(group.model().counts[bow], 1);
  EXPECT_EQ(fill(group, 0), SharedColor::contrastColor);  // selected, though empty
  EXPECT_EQ(fill(group, bow), SharedColor::primaryColor);
  EXPECT_EQ(fill(group, 3), SharedColor::inactiveColor);
  EXPECT_NE(group.findChild<QWidget*>("noWeapons"), nullptr);

  group.selector()->tap(bow);
  ASSERT_TRUE(QTest::qWaitFor([&] { return group.buildCount() == 2; }));
  // The replaced region is deleted later; on a busy machine the wait above can end before that.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(GlobalState::instance().relatedWeaponType, bow);
  EXPECT_EQ(AppPersist::readInt("related_weapon_selected_type"), bow);
  EXPECT_EQ(group.findChild<QWidget*>("noWeapons"), nullptr);
  EXPECT_EQ(group.model().listed, (std::vector<RelatedWeapon>{{weaponId(bow, 1), ""}}));
  EXPECT_EQ(fill(group, bow), SharedColor::contrastColor);
  EXPECT_EQ(fill(group, 0), SharedColor::inactiveColor);

  // Another region of the same kind keeps its own build count but shows the shared choice.
  RelatedWeaponsGroup other(rows);
  EXPECT_EQ(other.model().listed.size(), 1u);
  group.select(lance);
  ASSERT_TRUE(QTest::qWaitFor([&] { return group.buildCount() == 3; }));
  EXPECT_EQ(other.buildCount(), 1);
  EXPECT_EQ(group.model().listed, (std::vector<RelatedWeapon>{{weaponId(lance, 2), "x3"}}));
  EXPECT_NE(group.findChild<QWidget*>("gearValue"), nullptr);
}

TEST(DeferredColumnView, FirstCardsAtOnceTheRestInOrderLaterAndNoneAfterDeletion) {
  std::vector<std::size_t> asked;
  auto card = [&asked](std::size_t i) {
    asked.push_back(i);
    auto* label = new QWidget();
    label->setObjectName(QString::number(i));
    return label;
  };
  auto column = std::make_unique<DeferredColumn>(30, card, 8);
  EXPECT_EQ(column->built(), 8u);
  EXPECT_FALSE(column->complete());
  ASSERT_TRUE(QTest::qWaitFor([&] { return column->complete(); }));
  ASSERT_EQ(asked.size(), 30u);
  for (std::size_t i = 0; i < asked.size(); ++i) {
    EXPECT_EQ(asked[i], i);
    EXPECT_EQ(column->layout()->itemAt(static_cast<int>(i))->widget()->objectName(), QString::number(i));
  }

  // A short column is whole at once; a column deleted halfway asks for nothing more.
  EXPECT_TRUE(DeferredColumn(3, card, 8).complete());
  asked.clear();
  column = std::make_unique<DeferredColumn>(1000, card, 2, 0);
  column.reset();
  QCoreApplication::processEvents();
  EXPECT_EQ(asked.size(), 2u);
}

}  // namespace
