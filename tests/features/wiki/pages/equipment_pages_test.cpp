// The equipment detail pages in the running shell over the default data set: their groups'
// shared collapsed flags, the skill page's related-weapons region and its shared choice, links
// between the pages, and pages over rows the data set leaves incomplete.
#include <QtWidgets/QScrollArea>

#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/equipment/related_talismans.h"
#include "features/wiki/pages/blocks/deferred_column.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/equipment/equipment_rows.h"
#include "features/wiki/pages/equipment/skill_detail_delegate.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/outlined_text.h"
#include "ui/shell/global_state.h"
#include "wiki_shell_fixture.h"

namespace {

std::int64_t idOf(const DataTDRow* row) {
  return std::get<std::int64_t>(row->id());
}

// The id of the first row of `table` that `wanted` accepts; 0 when none does.
std::int64_t firstWhere(std::string_view table, const std::function<bool(const DataTDRow&)>& wanted) {
  for (const DataTDRow* row : Cache::getTableRows(table)) {
    if (wanted(*row)) return idOf(row);
  }
  return 0;
}

// A skill qualifies when its group id equals 3 and its "bow" relation exists and is non-empty.
bool weaponSkillWithBows(const DataTDRow& skill) {
  const TdValue* group = SkillRow::groupId(skill);
  const auto* bows = skill.related("bow");
  // The && chain short-circuits, so a skill with no group or no bow relation is rejected before
  // anything null is dereferenced.
  return group != nullptr && *group == TdValue(std::int64_t{3}) && bows != nullptr && !bows->empty();
}

class EquipmentPages : public WikiShellFixture {
 protected:
  void TearDown() override {
    // The related-weapon choice is global, so it is reset to type 0 for the tests that follow.
    GlobalState::instance().relatedWeaponType = 0;
    WikiShellFixture::TearDown();
  }
  QWidget* body() const { return shownDetail()->body(); }
  // findChild also finds hidden widgets, so this returns false only when a block is absent from
  // the body, not when it is merely invisible.
  bool shows(const char* name) const { return body()->findChild<QWidget*>(QLatin1String(name)) != nullptr; }
  void toggle(const QString& caption) { toggleGroup(caption); }
  static QString caption(const char* key, const char* defaultText) {
    return equipment_rows::text(key, defaultText);
  }
};

TEST_F(EquipmentPages, GroupsThatShareAKeyOpenAndCloseTogether) {
  startProgram();
  const QString basic = caption("loc_qyrn_base_information", "基础信息");
  const QString craft = caption("loc_qyrn_craft_materials", "生产素材");

  // Armour and series share their basic group.
  const std::int64_t series = firstWhere("armorseriesdata", [](const DataTDRow&) { return true; });
  go(detailUrl("armorseriesdata", series));
  EXPECT_TRUE(shows("rarity"));
  go(detailUrl("armordata", firstId("armordata")));
  // Collapsing the basic group on an armour page also collapses it on the series page opened
  // afterwards, so rarity stays absent there.
  toggle(basic);
  EXPECT_FALSE(shows("rarity"));
  go(detailUrl("armorseriesdata", series));
  EXPECT_FALSE(shows("rarity"));

  // A medal's group is its own.
  go(detailUrl("medaldata", firstId("medaldata")));
  toggle(basic);
  // The medal's collapsed basic group leaves the title_worddata page's description in place.
  EXPECT_FALSE(shows("description"));
  go(detailUrl("title_worddata", firstId("title_worddata")));
  EXPECT_TRUE(shows("description"));

  // A talisman's crafting and related talismans go together.
  const std::int64_t talisman = firstWhere("amuletdata", [](const DataTDRow& row) {
    // The talisman must have both a recipe and related talismans, so that collapsing one group can
    // be seen to remove both blocks.
    return craftingOf(row, "amuletrecipedata") &&
           !relatedTalismans(Cache::getTableRows("amuletdata"), row).empty();
  });
  ASSERT_NE(talisman, 0) << "the default set has a crafted talisman with kin";
  go(detailUrl("amuletdata", talisman));
  EXPECT_TRUE(shows("craftingContent"));
  EXPECT_TRUE(shows("relatedTalismans"));
  toggle(craft);
  EXPECT_FALSE(shows("craftingContent"));
  EXPECT_FALSE(shows("relatedTalismans"));

  // The companion armour's crafting is the companion weapon's.
  const auto crafted = [](const DataTDRow& row) { return craftingOf(row, "otomoequiprecipe").has_value(); };
  const std::int64_t weapon = firstWhere("otomoweapondata", crafted);
  const std::int64_t armour = firstWhere("otomoarmordata", crafted);
  ASSERT_NE(weapon, 0);
  ASSERT_NE(armour, 0);
  go(detailUrl("otomoweapondata", weapon));
  EXPECT_TRUE(shows("craftingContent"));
  go(detailUrl("otomoarmordata", armour));
  // Collapsing crafting on the companion armour collapses it on the companion weapon too. Rarity
  // stays because that belongs to a separate group.
  toggle(craft);
  go(detailUrl("otomoweapondata", weapon));
  EXPECT_FALSE(shows("craftingContent"));
  EXPECT_TRUE(shows("rarity"));
}

TEST_F(EquipmentPages, ChoosingBowRebuildsOnlyTheRegionAndStaysChosen) {
  startProgram();
  const std::int64_t skill = firstWhere("skillcommondata", &weaponSkillWithBows);
  ASSERT_NE(skill, 0) << "the default set has a weapon skill carried by a bow";
  go(detailUrl("skillcommondata", skill));
  // The reference form of dynamic_cast throws std::bad_cast if the delegate is some other kind.
  auto& delegate = dynamic_cast<SkillDetailDelegate&>(shownDetail()->delegate());
  RelatedWeaponsGroup* weapons = delegate.relatedWeapons();
  ASSERT_NE(weapons, nullptr);
  // The page's build count is taken before the tap, to show later that the tap rebuilt only the
  // region.
  const int pageBuilds = shownDetail()->buildCount();
  const int bow = weaponTypeIndex(WeaponType::bow);

  tap(weapons->selector()->segment(bow));
  // The region builds once when the page opens, so a count of 2 means one rebuild from the tap.
  ASSERT_TRUE(QTest::qWaitFor([&] { return weapons->buildCount() == 2; }));
  settle();
  EXPECT_EQ(shownDetail()->buildCount(), pageBuilds);
  ASSERT_FALSE(weapons->model().listed.empty());
  for (const RelatedWeapon& weapon : weapons->model().listed)
    EXPECT_EQ(weaponTypeIndexOfId(weapon.weaponId), bow);
  EXPECT_EQ(AppPersist::readInt("related_weapon_selected_type"), bow);

  // Another weapon skill's page opens on the bows too.
  const std::int64_t other = firstWhere("skillcommondata", [skill](const DataTDRow& row) {
    const TdValue* group = SkillRow::groupId(row);
    return idOf(&row) != skill && group != nullptr && *group == TdValue(std::int64_t{3});
  });
  go(detailUrl("skillcommondata", other == 0 ? skill : other));
  RelatedWeaponsGroup* shown = dynamic_cast<SkillDetailDelegate&>(shownDetail()->delegate()).relatedWeapons();
  ASSERT_NE(shown, nullptr);
  // The contrast fill marks the selected segment, so the newly opened page starts on bows.
  EXPECT_EQ(static_cast<DecoratedBox*>(shown->selector()->segment(bow))->decoration().fill,
            SharedColor::contrastColor);
  EXPECT_EQ(AppPersist::readInt("related_weapon_selected_type"), bow);
}

TEST_F(EquipmentPages, LinksLeadBetweenArmourAndSeries) {
  startProgram();
  const std::int64_t piece = firstId("armordata");
  go(detailUrl("armordata", piece));
  const std::int64_t series = ArmorRow::seriesId(Cache::getTableRowByID("armordata", piece));
  // The series row is a link.
  InkWell* link = nullptr;
  // Keeps the last value cell the body holds and taps it as the series link.
  for (InkWell* well : body()->findChildren<InkWell*>("valueCell")) link = well;
  ASSERT_NE(link, nullptr);
  tap(link);
  // Opening a link is not immediate, so the test waits for a page of the series table before
  // reading its id.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return shownDetail() && shownDetail()->delegate().type == "armorseriesdata"; }));
  EXPECT_EQ(shownDetail()->delegate().id, series);
  // Each piece of the list links to its page.
  QStringList urls;
  // Collects the entry URLs carried by every ink well on the series page and keeps those that lead
  // to armour pages.
  for (InkWell* well : body()->findChildren<InkWell*>()) {
    const QString url = well->property("entryUrl").toString();
    if (url.contains("detail/armordata")) urls << url;
  }
  EXPECT_TRUE(urls.contains(QString::fromStdString(detailUrl("armordata", piece))));
}

TEST_F(EquipmentPages, IncompleteRowsOpenWithWhatTheyHave) {
  startProgram();
  // A piece whose series row is missing: no rarity and no series row, the rest as usual.
  DataTDRow orphan = Cache::getTableRowByID("armordata", firstId("armordata"));
  // Giving the copied row an empty ext map drops whatever related data it carried. Only this copy
  // changes; the cached row is untouched.
  orphan.ext = std::make_shared<TdExtMap>();
  auto armour = std::dynamic_pointer_cast<DetailDelegate>(Cache::getDetailDelegate("armordata"));
  // The page is built directly rather than through an address, so the delegate is pointed at the
  // row here first.
  armour->parseTypeID("armordata", firstId("armordata"));
  {
    PageWikiDetail page(orphan, armour, detailUrl("armordata", firstId("armordata")));
    page.resize(600, 800);
    page.show();
    settle();
    EXPECT_EQ(page.body()->findChild<QWidget*>("rarity"), nullptr);
    EXPECT_NE(page.body()->findChild<QWidget*>("description"), nullptr);
    EXPECT_NE(page.header(), nullptr);
  }
  // A series without pieces: rarity and zero totals, no skill or armour groups.
  DataTDRow empty = Cache::getTableRowByID("armorseriesdata", firstId("armorseriesdata"));
  empty.ext = std::make_shared<TdExtMap>();
  auto series = std::dynamic_pointer_cast<DetailDelegate>(Cache::getDetailDelegate("armorseriesdata"));
  series->parseTypeID("armorseriesdata", firstId("armorseriesdata"));
  PageWikiDetail page(empty, series, detailUrl("armorseriesdata", firstId("armorseriesdata")));
  page.resize(600, 800);
  page.show();
  settle();
  EXPECT_NE(page.body()->findChild<QWidget*>("rarity"), nullptr);
  QStringList numbers;
  for (OutlinedText* text : page.body()->findChildren<OutlinedText*>()) numbers << text->text();
  // An empty series still shows six totals, each 0.
  EXPECT_EQ(numbers.count("0"), 6);
  EXPECT_EQ(page.body()->findChildren<QWidget*>("gearName").size(), 0);
  EXPECT_EQ(page.body()->findChildren<QWidget*>("setSkillName").size(), 0);
}

TEST_F(EquipmentPages, ManyRelatedCardsComeAFewAtATimeAndNeverSqueezed) {
  startProgram();
  // The skill carried by the most armour pieces.
  std::int64_t skill = 0;
  // Strict > keeps the first skill in table order when two carry the same number of pieces.
  std::size_t most = 0;
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
    const auto* armour = row->related("armordata");
    if (armour != nullptr && armour->size() > most) {
      most = armour->size();
      skill = idOf(row);
    }
  }
  // More than 20 pieces, so the column is long enough to be built a few cards at a time.
  ASSERT_GT(most, 20u);
  go(detailUrl("skillcommondata", skill));
  auto* column = body()->findChild<DeferredColumn*>();
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->count(), most);
  QWidget* first = column->layout()->itemAt(0)->widget();
  // Each later card grows the page at once: the shown cards keep their height all along.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    EXPECT_EQ(first->height(), first->sizeHint().height());
    return column->complete();
  }));
  settle();
  QWidget* last = column->layout()->itemAt(static_cast<int>(most) - 1)->widget();
  EXPECT_EQ(last->height(), last->sizeHint().height());
  // The body must be at least as tall as the column, so no card is squeezed to fit.
  EXPECT_GE(body()->height(), column->height());
}

}  // namespace
