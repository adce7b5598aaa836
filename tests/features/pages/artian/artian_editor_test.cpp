// The artian weapon editor in the running program, reached through its address: the default
// weapon, build mode on either weapon slot and without a build, the weapon card's links, the roll
// choice's grinding limits and greyed entries, shared elements and the save slots.
#include <QtWidgets/QApplication>

#include "app/program/program_services.h"
#include "base/buildsim/records/artian_digits.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/sample_builds.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "features/pages/artian/artian_registration.h"
#include "features/pages/artian/page_edit_artian_weapon.h"
#include "support/offline_program.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/game/filters/icon_selector.h"
#include "ui/game/widgets/artian/artian_bar.h"
#include "ui/game/widgets/artian/artian_weapon_info.h"
#include "ui/kit/kit_seams.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/root_host.h"

namespace {

using Digits = std::vector<std::int64_t>;

// Runs the whole shell offscreen with the artian editor views and bar registered; each test
// reaches the editor through a Nav address and reads back the static state in
// PageEditArtianWeaponState, which every editor instance shares.
class ArtianEditor : public DialogFixture {
 protected:
  // start() comes last, after every seam, the offline program and the view registrations are
  // installed.
  void SetUp() override {
    DialogFixture::SetUp();
    installKitShellSeams();
    installOfflineProgram(preferences);
    ShellUi::install(ui);
    // With the language already marked as selected, the first-run language chooser does not appear
    // over the pages.
    preferences->setBool("app_language_selected", true);
    // The persist registry keeps values from an earlier test, so it is emptied before the editor
    // views are registered.
    AppPersist::clearRegistry();
    registerArtianEditorViews();
    registerArtianBar();
    start();
  }

  // After the base teardown, the kit game data, local and colour seams are uninstalled with
  // nullptr, and the registry is cleared so the next test starts empty.
  void TearDown() override {
    DialogFixture::TearDown();
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    GameColorResolver::install(nullptr);
    AppPersist::clearRegistry();
  }

  PageNavigator* stack(const char* name) const { return root()->registry()->getNavigator(name); }
  // Gives an empty string when there is no such navigator or it has no current page, so the waits
  // below can compare without null checks.
  std::string currentUrl(const char* name) const {
    PageNavigator* s = stack(name);
    const PageNavigationData* page = s ? s->currentPage() : nullptr;
    return page ? page->url : std::string();
  }

  // The editor page the sub-page stack shows now.
  PageEditArtianWeapon* shown() const {
    // The sub stack's view may be the editor itself or a wrapper holding it; the qobject_cast and
    // then findChild cover both. The result is null until the page has a view.
    PageNavigator* sub = stack("sub");
    const PageNavigationData* page = sub ? sub->currentPage() : nullptr;
    QWidget* view = page ? sub->viewOf(*page) : nullptr;
    if (!view) return nullptr;
    auto* editor = qobject_cast<PageEditArtianWeapon*>(view);
    return editor ? editor : view->findChild<PageEditArtianWeapon*>();
  }

  PageEditArtianWeapon* open(const std::string& url) {
    // The wait's result is ignored, so a timeout only shows up as the null or other page that
    // shown() returns; callers assert on it.
    Nav::navigate(url);
    (void)QTest::qWaitFor([&] { return currentUrl("sub") == url && shown() != nullptr; });
    // Lets pending redraws finish before the page is handed back.
    settle();
    return shown();
  }

  // The static digit vector behind every editor, so a test can seed it before opening and read it
  // after an edit.
  static Digits& digits() { return PageEditArtianWeaponState::artianIds; }
  template <class T = QWidget>
  static T* in(QWidget* view, const QString& name) {
    // A null view gives null, which lets lookups nest as in(in(...), ...).
    return view ? view->findChild<T*>(name) : nullptr;
  }
  // After the views a redraw replaced are gone.
  static IconSelector* selector(PageEditArtianWeapon* page, const char* name) {
    // A redraw replaces the section views; settling first keeps the lookup from returning a widget
    // about to be deleted.
    settle();
    return in<IconSelector>(page->sections(), name);
  }
  // Entry `k` of a selector grid is shown as choosable.
  static bool entryEnabled(IconSelector* grid, int k) {
    // Takes the value from the first descendant whose "enabled" property is valid; a cell with no
    // descendants counts as not choosable.
    QWidget* cell = grid->cell(k);
    for (QWidget* child : cell->findChildren<QWidget*>()) {
      if (child->property("enabled").isValid()) return child->property("enabled").toBool();
    }
    return false;
  }
};

TEST_F(ArtianEditor, NoQueryOpensTheDefaultWeaponWithZeros) {
  // Non-zero seed digits, so the zeros checked below show that opening without a query reset them.
  digits() = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  PageEditArtianWeapon* page = open("app://sub/artian_weapon");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(PageEditArtianWeaponState::weaponId, 50331799);
  EXPECT_EQ(digits(), Digits(11, 0));
  EXPECT_FALSE(page->buildMode());
  // Digits from a link stay as they came, even those that name nothing; nothing indexes by them.
  PageEditArtianWeapon* odd = open("app://sub/artian_weapon?artians=99999999999&weaponId=50331798");
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(PageEditArtianWeaponState::weaponId, 50331798);
  EXPECT_EQ(digits(), Digits(11, 9));
}

TEST_F(ArtianEditor, BuildModeEditsTheSecondWeaponAndBackMarksTheBuild) {
  const std::shared_ptr<UserData> data = UserData::current();
  ASSERT_NE(data, nullptr);
  auto build = SampleBuilds::full();
  data->editingBuild = build;
  const Digits main = build->weapon(UserBuild::kMainWeapon).artianIds;
  const Digits second = build->weapon(UserBuild::kSecondWeapon).artianIds;
  int notices = 0;
  // Counts buildsChanged notices while `sub` stays alive; exactly one is expected after the
  // committed edit.
  FlowSubscription sub = data->buildsChanged.controller().listen([&] { ++notices; });

  // editbuild=2 with fixweapon=1 opens on the build's second weapon, as the next two checks show.
  PageEditArtianWeapon* page = open("app://sub/artian_weapon?editbuild=2&fixweapon=1");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(PageEditArtianWeaponState::weaponId, build->weapon(UserBuild::kSecondWeapon).gearId);
  EXPECT_EQ(digits(), second);
  page->selectPart(1);
  // Picks an element different from the current one at digits[2] (part 1's digit), so the edit
  // surely changes something: if second[2] is 3 it picks 4, otherwise 3.
  page->chooseElement(second[2] == 3 ? 4 : 3);
  EXPECT_EQ(build->weapon(UserBuild::kSecondWeapon).artianIds, second);  // not before back
  const Digits edited = digits();
  tap(page->backButton());
  // Back closes the editor; the commit is checked only once the editor has left the widget tree.
  ASSERT_TRUE(QTest::qWaitFor([&] { return root()->findChild<PageEditArtianWeapon*>() == nullptr; }));
  EXPECT_EQ(build->weapon(UserBuild::kSecondWeapon).artianIds, edited);
  EXPECT_EQ(build->weapon(UserBuild::kMainWeapon).artianIds, main);
  EXPECT_TRUE(build->modified);
  EXPECT_EQ(notices, 1);

  // A load then back stores the loaded digits, taken as they are; an unchanged back marks nothing.
  build->modified = false;
  // Slot 1 holds "abc", which is not a number and so loads as eleven zeros.
  AppPersist::write("artian_saves", std::vector<std::string>{"12345678901", "abc", "0", "0", "0"});
  page = open("app://sub/artian_weapon?editbuild=1&fixweapon=1");
  ASSERT_NE(page, nullptr);
  page->loadSlot(1);
  EXPECT_EQ(digits(), Digits(11, 0));  // not a number: zeros
  page->loadSlot(0);
  // Called directly here, without waiting for the page to close; with editbuild=1 the loaded
  // digits go to the main weapon.
  page->commitBack();
  EXPECT_EQ(build->weapon(UserBuild::kMainWeapon).artianIds, decodeArtianIds(12345678901));
  EXPECT_TRUE(build->modified);
  build->modified = false;
  // A second commit with digits equal to the stored ones leaves modified false.
  page->commitBack();
  EXPECT_FALSE(build->modified);
}

TEST_F(ArtianEditor, BuildModeWithoutAnEditingBuildCloses) {
  UserData::current()->editingBuild = nullptr;
  Nav::navigate(std::string("app://sub/artian_weapon?editbuild=1"));
  // Waiting for the page to appear first keeps the next wait from passing before the editor was
  // ever built.
  ASSERT_TRUE(QTest::qWaitFor([&] { return root()->findChild<PageEditArtianWeapon*>() != nullptr; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return root()->findChild<PageEditArtianWeapon*>() == nullptr; }));
}

TEST_F(ArtianEditor, TheCardOpensTheDetailWhenFixedAndThePickerOtherwise) {
  PageEditArtianWeapon* page =
      open("app://sub/artian_weapon?artians=10203040501&weaponId=63963301&fixweapon=1");
  ASSERT_NE(page, nullptr);
  // A fixed weapon has no bookCell on the card, and its tile opens the detail in the end drawer.
  EXPECT_EQ(in(page->card(), "bookCell"), nullptr);
  tap(in(page->card(), "listTile"));
  settle();
  const std::string detail = currentUrl("enddrawer");
  // Only the end of the detail address is compared: the artian number and the fromeditor flag.
  const std::string tail = "&artian=10203040501&fromeditor=1";
  ASSERT_GE(detail.size(), tail.size());
  EXPECT_EQ(detail.substr(detail.size() - tail.size()), tail) << detail;

  page = open("app://sub/artian_weapon?weaponId=63963301");
  ASSERT_NE(page, nullptr);
  EXPECT_NE(in(page->card(), "bookCell"), nullptr);
  tap(in(page->card(), "listTile"));
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return currentUrl("sub") == "app://sub/choose/artianweapon-sim/weapons/bow?highlight=63963301";
  })) << currentUrl("sub");
}

TEST_F(ArtianEditor, RollChoiceKeepsGrindingLimitsAndGreysWhatAddsNothing) {
  PageEditArtianWeapon* page = open("app://sub/artian_weapon");
  ASSERT_NE(page, nullptr);
  const std::int64_t limit =
      std::get<std::int64_t>(*Cache::getTableRowByID("artianbonusdata", 6).getField("_GrindingMaxNum"));
  ASSERT_GE(limit, 1);
  ASSERT_LT(limit, 5);
  // Chooses entry 4 on rolls 0 to limit-1, using up the limit; with a limit of 2 that is rolls 0
  // and 1.
  for (int roll = 0; roll < limit; ++roll) {
    page->selectRoll(roll);
    page->chooseRoll(4);
    settle();
  }
  // The element roll shows ten times its table amount.
  const std::int64_t amount = getBonusValue(6, 0).second;
  ASSERT_NE(amount, 0);
  auto* shown = in<QWidget>(in(page->sections(), "rollRow0"), "rollAmount");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->property("amount").toLongLong(), amount * 10);

  // At its limit: remaining 0, not on another roll, still on (and choosable for) its holder.
  page->selectRoll(static_cast<int>(limit));
  EXPECT_FALSE(entryEnabled(selector(page, "rollChoice"), 4));
  page->chooseRoll(4);
  // The over-limit roll keeps 0; with a limit of 2 that is digits[8].
  EXPECT_EQ(digits()[6 + limit], 0);
  page->selectRoll(0);
  // Roll 0 already holds entry 4, so the entry stays choosable there even at the limit.
  EXPECT_TRUE(entryEnabled(selector(page, "rollChoice"), 4));
  page->chooseRoll(4);
  EXPECT_EQ(digits()[6], 4);

  // A weapon type whose element roll adds nothing: the entry is greyed and leaves the roll.
  int type = -1;
  // The first of the 14 weapon types whose bonus 6 value is zero; its first base id opens the
  // editor below.
  for (int t = 0; t < 14 && type < 0; ++t) {
    if (getBonusValue(6, t).second == 0) type = t;
  }
  ASSERT_GE(type, 0) << "the data set has no type without an element roll";
  const std::int64_t weapon = kArtianBaseIds[static_cast<std::size_t>(type)][0];
  page = open("app://sub/artian_weapon?weaponId=" + std::to_string(weapon));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(entryEnabled(selector(page, "rollChoice"), 4));
  page->chooseRoll(4);
  EXPECT_EQ(digits()[6], 0);
  page->chooseRoll(1);
  EXPECT_EQ(digits()[6], 1);
}

TEST_F(ArtianEditor, AnElementTurnsGreenWhenTwoPartsShareIt) {
  PageEditArtianWeapon* page = open("app://sub/artian_weapon?artians=" +
                                    std::to_string(encodeArtianIds({0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0})));
  ASSERT_NE(page, nullptr);
  const auto sharedAt = [&](int part) {
    return in(in(page->sections(), QStringLiteral("partPanel%1").arg(part)), "partElement")
        ->property("shared")
        .toBool();
  };
  EXPECT_FALSE(sharedAt(0));
  EXPECT_FALSE(sharedAt(2));
  page->selectPart(2);
  selector(page, "elementChoice")->tap(0);
  settle();  // the editor redraws on its state's notice
  // Entry 0 on part 2 writes 0 to digits[4], matching part 0, so only those two panels are marked
  // shared.
  EXPECT_EQ(digits()[4], 0);
  EXPECT_TRUE(sharedAt(0));
  EXPECT_TRUE(sharedAt(2));
  EXPECT_FALSE(sharedAt(1));

  // A save stores the number of the digits, and its bar shows them.
  page->saveSlot(3);
  // The slot stores the encoded number of the current digits.
  EXPECT_EQ(PageEditArtianWeapon::savedNumbers()[3], encodeArtianIds(digits()));
}

}  // namespace
