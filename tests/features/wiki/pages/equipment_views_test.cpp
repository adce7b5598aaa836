// The equipment pages' views over small in-memory tables with the real entries: a decoration's
// skills and price, the skill text style as the HTML layer gets it, and the companion weapon's
// rows.
#include <gtest/gtest.h>

#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/app_persist.h"
#include "features/wiki/entries/entries_fixture.h"
#include "features/wiki/pages/equipment/decor_detail_delegate.h"
#include "features/wiki/pages/equipment/otomo_weapon_detail_delegate.h"
#include "features/wiki/pages/equipment/skill_detail_delegate.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_palette.h"

namespace {

QStringList pageTexts(const QWidget* root, const char* name) {
  QStringList found;
  for (const AutoSizeText* text : root->findChildren<AutoSizeText*>(QLatin1String(name)))
    found << text->text();
  return found;
}

class EquipmentBlocksOnPages : public EntriesTest {};

TEST_F(EquipmentBlocksOnPages, ADecorationShowsItsSkillLevelInTheNameAndItsPrice) {
  addSkills();
  // Decoration 1 has skill 12 at level 3 and price 0. Decoration 2 has only zero skill ids and
  // price 300.
  data.add("accessorydata",
           {{"id", "INT"},
            {"_Rare", "INT"},
            {"_AccessoryType", "INT"},
            {"_Price", "INT"},
            {"skill_id", "[]INT"},
            {"_SkillLevel", "[]INT"},
            {"_SlotLevelAcc", "INT"},
            {"_IconColor", "INT"}},
           {{I(1), I(15), I(1842954880), I(0), L({12, 0}), L({3, 0}), I(2), I(0)},
            {I(2), I(15), I(1842954880), I(300), L({0, 0}), L({0, 0}), I(4), I(0)}});
  DecorDetailDelegate decor;
  decor.parseTypeID("accessorydata", 1);
  // buildDetail gets no parent; the unique_ptr owns the page and deletes it on reset.
  std::unique_ptr<QWidget> page(decor.buildDetail(nullptr, row("accessorydata", 1)));
  EXPECT_EQ(pageTexts(page.get(), "entryName"), QStringList{"Attack Boost Lv.3"});
  EXPECT_EQ(page->findChild<QWidget*>("noSkills"), nullptr);
  // A price of 0 is shown as "-" instead of a number.
  EXPECT_TRUE(pageTexts(page.get(), "value").contains("-"));  // price 0

  decor.parseTypeID("accessorydata", 2);
  page.reset(decor.buildDetail(nullptr, row("accessorydata", 2)));
  // Zero skill ids count as no skills, so the "noSkills" placeholder replaces the entries.
  EXPECT_NE(page->findChild<QWidget*>("noSkills"), nullptr);
  EXPECT_TRUE(pageTexts(page.get(), "entryName").isEmpty());
  EXPECT_TRUE(pageTexts(page.get(), "value").contains("300"));
}

class SkillTextStyleInViews : public EntriesTest {
 protected:
  void TearDown() override {
    // init() runs inside the test; clearing here runs even when a check fails.
    AppPersist::clearRegistry();
    EntriesTest::TearDown();
  }
};

TEST_F(SkillTextStyleInViews, LinksTakeTheThemesActivePrimaryAndUndrawableDeclarationsGo) {
  AppPersist::init();
  // The active primary colour is shared state. Links take it as uppercase hex, so (0xAB, 0xCD,
  // 0xEF) becomes "#ABCDEF".
  SharedColor::primaryColorActive = QColor(0xAB, 0xCD, 0xEF);
  const SkillDetailDelegate skill;
  EXPECT_EQ(skill.skillStyleBuilder({.tag = "a"}), "color:#ABCDEF");
  // A first cell inside a row gets bold on top of the shared cell style; the same cell under a div
  // does not.
  EXPECT_EQ(skill.skillStyleBuilder({.tag = "td", .parentTag = "tr", .firstChild = true}),
            "font-size:10px;text-align:center;vertical-align:middle;font-weight:bold");
  EXPECT_EQ(skill.skillStyleBuilder({.tag = "td", .parentTag = "div", .firstChild = true}),
            "font-size:10px;text-align:center;vertical-align:middle");
  // A table with the "a-table" class gets the fixed background, text colour, font and bottom
  // border shown here.
  EXPECT_EQ(skill.skillStyleBuilder({.tag = "table", .classAttr = "a-table"}),
            "background-color:rgba(5, 12, 23, 0.698);color:rgb(236, 237, 243);font-family:Inter, sans-serif;"
            "border-bottom:1px solid rgb(97, 102, 111)");
}

class CompanionRows : public EntriesTest {
 protected:
  void SetUp() override {
    EntriesTest::SetUp();
    // These label texts are registered so the rows can be checked against "Melee" and "Ranged".
    texts.current("RefStatus_0000_OT_03", "Melee").current("RefStatus_0000_OT_04", "Ranged");
    // Weapon 1 has no element, affinity -5 and defence 12. Weapon 2 has element 3 at 120, zero
    // affinity and zero defence.
    data.add("otomoweapondata",
             {{"id", "INT"},
              {"_MeleeAttack", "INT"},
              {"_RangeAttack", "INT"},
              {"_AttackType", "INT"},
              {"_Attribute", "INT"},
              {"_AttributeValue", "INT"},
              {"_Critical", "INT"},
              {"_Defense", "INT"}},
             {{I(1), I(120), I(80), I(-1988329088), I(0), I(0), I(-5), I(12)},
              {I(2), I(90), I(60), I(0), I(3), I(120), I(0), I(0)}});
  }
  // The rows of weapon `id` in a column.
  std::unique_ptr<QWidget> rows(std::int64_t id) {
    auto column = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(column.get());
    // addWidget reparents each returned row to the column, so the unique_ptr's deletion also frees
    // the rows.
    for (QWidget* line : OtomoWeaponDetailDelegate::weaponRows(row("otomoweapondata", id)))
      layout->addWidget(line);
    return column;
  }
  static QString affinity(const QWidget* view) { return view->findChild<AutoSizeText*>("affinity")->text(); }
  static QColor affinityColour(const QWidget* view) {
    return view->findChild<AutoSizeText*>("affinity")->color();
  }
};

TEST_F(CompanionRows, NumbersBesideTheirLabelsTheElementAffinityColoursAndAttackType) {
  const std::unique_ptr<QWidget> first = rows(1);
  EXPECT_EQ(pageTexts(first->findChild<QWidget*>("melee"), "label"), QStringList{"Melee"});
  EXPECT_EQ(pageTexts(first->findChild<QWidget*>("melee"), "number"), QStringList{"120"});
  EXPECT_EQ(pageTexts(first->findChild<QWidget*>("ranged"), "label"), QStringList{"Ranged"});
  EXPECT_EQ(pageTexts(first->findChild<QWidget*>("ranged"), "number"), QStringList{"80"});
  EXPECT_NE(first->findChild<QWidget*>("noElement"), nullptr);
  // Negative affinity is shown with its sign and a percent sign, in the lowered palette colour.
  EXPECT_EQ(affinity(first.get()), "-5%");
  EXPECT_EQ(affinityColour(first.get()), palette::lowered);
  // The attack-type value must match the label getAttackType gives for 1.
  EXPECT_TRUE(pageTexts(first.get(), "value").contains(QString::fromStdString(Local::getAttackType(1))));
  EXPECT_TRUE(pageTexts(first.get(), "value").contains("12"));

  const std::unique_ptr<QWidget> second = rows(2);
  EXPECT_EQ(second->findChild<QWidget*>("noElement"), nullptr);
  // The element text is the element's name, a space, then its value.
  EXPECT_EQ(pageTexts(second.get(), "elementText"),
            QStringList{QString::fromStdString(Local::getElementTypeName(3)) + " 120"});
  EXPECT_EQ(second->findChild<ImageView*>("elementIcon")->sourceName(), SharedGame::elementIconName(3, true));
  EXPECT_EQ(affinity(second.get()), "0%");
  // Zero affinity is shown as "0%" in the primary colour, not the lowered one.
  EXPECT_EQ(affinityColour(second.get()), SharedColor::primaryColor);
  // Attack type 0 is neither cut nor blunt.
  EXPECT_TRUE(pageTexts(second.get(), "value").contains("?"));
}

}  // namespace
