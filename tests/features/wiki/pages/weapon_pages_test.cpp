// The weapon, hunting-horn melody and kinsect pages in the running shell over the default data
// set.
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/buildsim/records/artian_digits.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/pages/weapon/bowgun_ammo.h"
#include "features/wiki/pages/weapon/rod_insects_detail_delegate.h"
#include "features/wiki/pages/weapon/weapons_detail_delegate.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_seams.h"
#include "ui/shell/kit_shell_seams.h"
#include "wiki_shell_fixture.h"

namespace {

// Id of the weapons row that the artian tests load, parse and open as their base weapon; the first
// test asserts that the row exists in the default data set.
constexpr std::int64_t kArtianBase = 50331797;

// Adds helpers for reading weapon and kinsect detail pages in the end drawer, and for sampling how
// often the page and its named regions have been rebuilt.
class WeaponPage : public WikiShellFixture {
 protected:
  // After the shell fixture's own teardown, clears the page-stack and link-handler hooks so that
  // one installed during a test does not carry into the next test.
  void TearDown() override {
    WikiShellFixture::TearDown();
    PageStackAccess::install(nullptr);
    LinkHandler::install(nullptr);
  }
  QString kinsectLevelText() const {
    // An empty string when the label is absent, so endsWith checks inside qWaitFor return false
    // and keep polling.
    auto* label = shownDetail()->body()->findChild<QLabel*>("kinsectLevel");
    return label == nullptr ? QString() : label->text();
  }
  WeaponsDetailDelegate& weapons() const {
    // A reference dynamic_cast throws std::bad_cast when the shown detail page's delegate is not
    // the weapons delegate.
    return dynamic_cast<WeaponsDetailDelegate&>(shownDetail()->delegate());
  }
  // The first weapon of the type tables `types` that `keep` accepts; 0 for none.
  static std::int64_t firstWeapon(std::initializer_list<int> types,
                                  const std::function<bool(const DataTDRow&)>& keep) {
    // Type tables are searched in the order given, each one fully, row by row, before the next;
    // with {12, 11}, a match in table 12 wins over any match in table 11.
    for (int type : types) {
      for (const DataTDRow* row : Cache::getTableRows(weaponTypeName(type))) {
        if (keep(*row)) return std::get<std::int64_t>(row->id());
      }
    }
    return 0;
  }
  // Build counts of the page's regions by name (a region missing counts −1).
  std::map<std::string, int> regionBuilds() const {
    // Each sample maps region name to build count, with -1 for a region missing from the page, so
    // a region that is absent is not mistaken for one that was never rebuilt.
    std::map<std::string, int> builds;
    for (const char* name :
         {"attackRegion", "baseAttackRegion", "sharpnessGaugeRegion", "sharpnessTableRegion",
          "handicraftLabelRegion", "bowgunPartRegion", "ammoRegion"}) {
      auto* region = shownDetail()->body()->findChild<FlowWidget*>(name);
      builds[name] = region == nullptr ? -1 : region->buildCount();
    }
    // The whole page's count is sampled too, so moved() also reports a full page rebuild.
    builds["page"] = shownDetail()->buildCount();
    return builds;
  }
  // The names whose count moved between two samples.
  static std::set<std::string> moved(const std::map<std::string, int>& before,
                                     const std::map<std::string, int>& after) {
    std::set<std::string> names;
    for (const auto& [name, count] : before) {
      // Only the keys of `before` are visited, and at() throws if `after` lacks one; both samples
      // come from regionBuilds(), so their keys match.
      if (after.at(name) != count) names.insert(name);
    }
    return names;
  }
};

// What the address gives the delegate: the artian digits (filled at preparation for an artian
// base weapon) and whether the page came from the editor.
TEST_F(WeaponPage, ArtianAndFromEditorParameters) {
  startProgram();
  const DataTDRow* base = Cache::getTableRowByIDSafely("weapons", kArtianBase);
  ASSERT_NE(base, nullptr);
  struct Case {
    DetailParams query;
    std::vector<std::int64_t> digits;
    bool fromEditor;
  };
  const std::vector<std::int64_t> zeros(11, 0);
  // Worked cases: "x12" is not all digits and gives zeros, and "2" is not "1", so fromEditor stays
  // false; the 13 digits "9912345678901" keep only the last eleven; "102" is padded in front to
  // eleven digits.
  const std::vector<Case> cases = {
      {{}, zeros, false},
      {{{"artian", "x12"}, {"fromeditor", "2"}}, zeros, false},
      {{{"artian", "12345678901"}, {"fromeditor", "1"}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, true},
      {{{"artian", "9912345678901"}}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}, false},
      {{{"artian", "102"}}, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2}, false},
  };
  WeaponsDetailDelegate delegate;
  // The one delegate is reused, so each case parses the type and params again; the "102" case
  // after a full-digit case shows that earlier digits do not linger.
  for (const Case& c : cases) {
    delegate.parseTypeID("weapons", kArtianBase);
    delegate.parseDelegateParams(c.query);
    EXPECT_EQ(delegate.fromEditor, c.fromEditor);
    ASSERT_NE(delegate.prepareRow(*base), nullptr);
    EXPECT_EQ(delegate.artianDigits, c.digits);
  }
  // Any other weapon keeps its own row.
  const DataTDRow* plain = Cache::getTableRows("longsword").front();
  // Comparing pointers shows that prepareRow hands back the row it was given, not a copy, even
  // though the delegate last parsed the artian base.
  EXPECT_EQ(delegate.prepareRow(*plain).get(), plain);
}

TEST_F(WeaponPage, HandicraftRebuildsOnlyTheSharpnessRegionsAndResetsOnTheNextWeapon) {
  startProgram();
  const TableRows& swords = Cache::getTableRows("longsword");
  ASSERT_GE(swords.size(), 2u);
  const auto idAt = [&](std::size_t i) { return std::get<std::int64_t>(swords[i]->id()); };
  go(detailUrl("weapons", idAt(0)));
  // A new weapon page starts at handicraft level 5, and the slider mirrors that level.
  EXPECT_EQ(weapons().handicraftLevel, 5);
  auto* slider = shownDetail()->body()->findChild<QSlider*>("handicraftSlider");
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->value(), 5);

  const auto before = regionBuilds();
  // A long-sword page has no ammo region, so its count stays -1 throughout.
  EXPECT_EQ(before.at("ammoRegion"), -1);
  slider->setValue(2);
  // Waits for the sharpness table to rebuild, then settles so any other pending rebuild has also
  // run before the samples are compared; "page" must stay unmoved.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return regionBuilds().at("sharpnessTableRegion") > before.at("sharpnessTableRegion"); }));
  settle();
  EXPECT_EQ(weapons().handicraftLevel, 2);
  EXPECT_EQ(moved(before, regionBuilds()),
            (std::set<std::string>{"sharpnessGaugeRegion", "sharpnessTableRegion", "handicraftLabelRegion"}));

  // Opening the next weapon resets the level chosen on the previous one back to 5.
  go(detailUrl("weapons", idAt(1)));
  EXPECT_EQ(weapons().handicraftLevel, 5);
  EXPECT_EQ(shownDetail()->body()->findChild<QSlider*>("handicraftSlider")->value(), 5);
}

TEST_F(WeaponPage, APartSliderRebuildsOnlyTheBowgunRegionsAndAttackRows) {
  startProgram();
  const std::int64_t bowgun = firstWeapon({12, 11}, [](const DataTDRow& row) {
    // At least two parts in the first slot, so the slider has more than one position to move to.
    return BowgunAmmo::slotParts(row, WeaponRow::special(row).get(), 0).size() >= 2;
  });
  ASSERT_NE(bowgun, 0) << "the default set has a bowgun with two parts in its first slot";
  go(detailUrl("weapons", bowgun));
  // A bowgun page has no sharpness regions; only the bowgun and attack regions may move here.
  EXPECT_EQ(shownDetail()->body()->findChild<FlowWidget*>("sharpnessGaugeRegion"), nullptr);
  auto* slider = shownDetail()->body()->findChild<QSlider*>("partSlider1");
  ASSERT_NE(slider, nullptr);
  const auto before = regionBuilds();
  slider->setValue(slider->maximum());
  ASSERT_TRUE(QTest::qWaitFor([&] { return regionBuilds().at("ammoRegion") > before.at("ammoRegion"); }));
  settle();
  // The first slider sets the choice at index 0; a move to its maximum leaves that choice above 0.
  EXPECT_GT(weapons().bowgunPartChoices[0], 0);
  EXPECT_EQ(moved(before, regionBuilds()),
            (std::set<std::string>{"attackRegion", "baseAttackRegion", "bowgunPartRegion", "ammoRegion"}));
}

TEST_F(WeaponPage, TheSupportShipOfferOpensTheSupportShipPageOnItsRow) {
  startProgram();
  std::int64_t weapon = 0;
  // The search stops at the first weapon type that has any weapon with a non-empty support-ship
  // relation.
  for (int type = 0; type < kWeaponTypeCount && weapon == 0; ++type) {
    weapon = firstWeapon({type}, [](const DataTDRow& row) {
      const auto* offers = row.related("supportshipdata");
      return offers != nullptr && !offers->empty();
    });
  }
  ASSERT_NE(weapon, 0) << "the default set has a weapon on the support ship";
  go(detailUrl("weapons", weapon));
  auto* link = shownDetail()->body()->findChild<TapArea*>("facilityLink");
  ASSERT_NE(link, nullptr);
  const DataTDRow* row = Cache::getTableRowByIDSafely("weapons", weapon);
  const std::string url = "app://enddrawer/support_ship?id=" +
                          std::to_string(rowIntId(*row->related("supportshipdata")->front()));
  EXPECT_EQ(link->property("url").toString().toStdString(), url);
  tap(link);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    PageNavigator* s = drawerStack();
    return s && s->currentPage() && s->currentPage()->url == url;
  }));
}

TEST_F(WeaponPage, FromTheEditorTheArtianBarOnlyGoesBack) {
  // What the program's preparation installs: the kit's way back to the page stacks.
  installKitShellSeams();
  startProgram();
  // The first long sword's detail page is opened before the artian page, so the drawer has a page
  // to go back to.
  const std::string list = detailUrl("weapons", firstId("weapons"));
  go(list);
  go(detailUrl("weapons", kArtianBase) + "&artian=12345678901&fromeditor=1");
  EXPECT_TRUE(weapons().fromEditor);
  auto* bar = shownDetail()->body()->findChild<QWidget*>("artianBar");
  ASSERT_NE(bar, nullptr);
  QWidget* well = bar;
  while (well != nullptr && qobject_cast<InkWell*>(well) == nullptr) well = well->parentWidget();
  ASSERT_NE(well, nullptr);
  tap(well);
  ASSERT_TRUE(QTest::qWaitFor([&] {
    PageNavigator* s = drawerStack();
    return s && s->currentPage() && s->currentPage()->url == list;
  }));
  settle();
  PageNavigator* sub = stack("sub");
  // The sub stack is absent, empty, or showing something other than an artian weapon page, so the
  // tap went back and did not open that page.
  EXPECT_TRUE(sub == nullptr || sub->currentPage() == nullptr ||
              sub->currentPage()->url.find("artian_weapon") == std::string::npos);
}

TEST_F(WeaponPage, AHornPageShowsItsMelodyAsTitleAndBody) {
  startProgram();
  const std::int64_t melody = firstId("hornskills");
  // firstId gives 0 for an empty table, so this guards against an empty melody table.
  ASSERT_NE(melody, 0);
  go(detailUrl("hornskills", melody));
  ASSERT_NE(shownDetail(), nullptr);
  EXPECT_EQ(shownDetail()->delegate().title(Cache::getTableRowByID("hornskills", melody)),
            QString::fromStdString(Local::getMelodySkillName(melody)));
  EXPECT_NE(shownDetail()->body()->findChild<QWidget*>("melodyText"), nullptr);
}

TEST_F(WeaponPage, KinsectLevelsStartAtOneAndTheLastStopCarriesToTheNextKinsect) {
  startProgram();
  const TableRows& kinsects = Cache::getTableRows("rodinsectdata");
  ASSERT_GE(kinsects.size(), 2u);
  const auto idAt = [&](std::size_t i) { return std::get<std::int64_t>(kinsects[i]->id()); };
  go(detailUrl("rodinsectdata", idAt(0)));
  auto& delegate = dynamic_cast<RodInsectsDetailDelegate&>(shownDetail()->delegate());
  EXPECT_TRUE(kinsectLevelText().endsWith("1"));
  EXPECT_FALSE(kinsectLevelText().endsWith("10"));

  // The last stop: level 10, and only the basic group rebuilds.
  const int pageBuilds = shownDetail()->buildCount();
  auto* slider = shownDetail()->body()->findChild<QSlider*>();
  ASSERT_NE(slider, nullptr);
  slider->setValue(slider->maximum());
  ASSERT_TRUE(QTest::qWaitFor([&] { return kinsectLevelText().endsWith("10"); }));
  // The flow value is zero-based: value 9 is shown as level 10.
  EXPECT_EQ(delegate.levelFlow.value, 9);
  EXPECT_EQ(shownDetail()->buildCount(), pageBuilds);

  go(detailUrl("rodinsectdata", idAt(1)));
  // The next kinsect opens at the level left on the previous one.
  EXPECT_TRUE(kinsectLevelText().endsWith("10"));
  // The second stop is still level 1.
  delegate.setSliderPosition(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !kinsectLevelText().endsWith("10"); }));
  EXPECT_EQ(delegate.levelFlow.value, 0);
}

}  // namespace
