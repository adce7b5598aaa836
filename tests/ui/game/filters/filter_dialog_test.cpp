// The filter dialog and its editors, offscreen: remembered rows, row taps, editors, reset, how it
// closes, and the scroll wheel.
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <array>

#include "base/sdk/core/memory_preferences_store.h"
#include "domain/filters/equipment_filters.h"
#include "domain/filters/monster_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/persist.h"
#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "support/settle.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/game/filters/dialog_filters.h"
#include "ui/game/filters/icon_selector.h"
#include "ui/game/filters/picker_filter.h"
#include "ui/game/filters/wheel_picker.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/theme_colors.h"

namespace {

// AppPersist keys under which each list remembers its selected row, one key per list, so the two
// lists never share a row.
constexpr const char* kArmorKey = "armor_dialog_filter_cur_index";
constexpr const char* kMonsterKey = "monster_dialog_filter_cur_index";

// Each test gets a fresh in-memory preferences store and a cleared registry, so no row remembered
// in one test shows up in another.
class FilterDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    testApp<QApplication>();
    installQtFlowDispatcher();
    SharedColor::assignDefaults();
    // The store is installed before AppPersist::init, so init works on the in-memory store.
    persist::sp = std::make_shared<MemoryPreferencesStore>();
    AppPersist::clearRegistry();
    AppPersist::init();
    host = std::make_unique<QWidget>();
    host->resize(800, 600);
    host->show();
    // The tests refer to filters by position: 0 slots, edited with a PickerFilter; 2 rarity,
    // edited with an IconSelector; 3 skill count.
    armor = {SlotsFilter::armor(), std::make_shared<ArmorPartFilter>(), RarityFilter::armor(),
             SkillNumFilter::armor()};
  }
  void TearDown() override {
    // The host, and with it every dialog, goes first, while the registry and store still exist.
    host.reset();
    AppPersist::clearRegistry();
    persist::sp = nullptr;
  }

  // closedWith is cleared first, so after this call it can only hold the list from this dialog's
  // own close. processEvents lets the dialog build before it is used.
  DialogFilters* open(const char* key, FilterList filters) {
    closedWith.reset();
    DialogFilters* dialog = showDialogFilters(host.get(), key, std::move(filters),
                                              [this](const FilterList& list) { closedWith = list; });
    QCoreApplication::processEvents();
    return dialog;
  }
  // The editor is either the T itself or a widget that holds a T; no editor gives null.
  template <class T>
  static T* editorOf(DialogFilters* dialog) {
    QWidget* editor = dialog->editor();
    if (editor == nullptr) return nullptr;
    if (auto* direct = qobject_cast<T*>(editor)) return direct;
    return editor->findChild<T*>();
  }

  std::unique_ptr<QWidget> host;
  FilterList armor;
  std::optional<FilterList> closedWith;
};

TEST_F(FilterDialog, RemembersTheSelectedRowPerList) {
  DialogFilters* dialog = open(kArmorKey, armor);
  EXPECT_EQ(dialog->curIndex(), 0);
  EXPECT_NE(editorOf<PickerFilter>(dialog), nullptr);
  dialog->tapRowText(2);
  settle();
  EXPECT_EQ(AppPersist::readInt(kArmorKey), 2);
  EXPECT_NE(editorOf<IconSelector>(dialog), nullptr);
  dialog->close();
  ASSERT_TRUE(closedWith.has_value());

  // Reopening under the same key brings back row 2, and the monster key, never written, starts at
  // row 0.
  EXPECT_EQ(open(kArmorKey, armor)->curIndex(), 2);
  FilterList monsters = {std::make_shared<StarFilter>("monsters"), std::make_shared<DlcFilter>()};
  EXPECT_EQ(open(kMonsterKey, monsters)->curIndex(), 0);

  // A remembered row past the list opens with no row and an empty editor.
  AppPersist::write(kArmorKey, std::int64_t{4});
  DialogFilters* past = open(kArmorKey, armor);
  EXPECT_EQ(past->curIndex(), -1);
  EXPECT_EQ(past->editor(), nullptr);
}

TEST_F(FilterDialog, RowTapsAndCheckBoxes) {
  DialogFilters* dialog = open(kArmorKey, armor);
  ASSERT_NE(dialog->rowText(0), nullptr);
  // Each tap on the row text switches the filter, on and then off again.
  tapAt(dialog->rowText(0), {5, 5});
  settle();
  EXPECT_TRUE(armor[0]->filterOn);
  tapAt(dialog->rowText(0), {5, 5});
  settle();
  EXPECT_FALSE(armor[0]->filterOn);

  // A check box selects its row and switches its filter.
  tapAt(dialog->rowCheckBox(3), {3, 3});
  settle();
  EXPECT_EQ(dialog->curIndex(), 3);
  EXPECT_TRUE(armor[3]->filterOn);
  EXPECT_EQ(AppPersist::readInt(kArmorKey), 3);
}

TEST_F(FilterDialog, EditorsChangeValuesAndSwitchOn) {
  AppPersist::write(kArmorKey, std::int64_t{2});
  DialogFilters* dialog = open(kArmorKey, armor);
  auto* rarity = editorOf<IconSelector>(dialog);
  ASSERT_NE(rarity, nullptr);
  EXPECT_FALSE(rarity->singleMode());
  rarity->tap(4);
  settle();
  EXPECT_TRUE(armor[2]->filterOn);
  EXPECT_EQ(armor[2]->values, (FilterValues{4}));
  // Taking the only choice away leaves the filter on with nothing chosen.
  editorOf<IconSelector>(dialog)->tap(4);
  settle();
  EXPECT_TRUE(armor[2]->filterOn);
  EXPECT_TRUE(armor[2]->values.empty());

  // A single choice tapped again stays chosen.
  FilterList monsters = {std::make_shared<StarFilter>("monsters"), std::make_shared<MonsterSizeFilter>()};
  // Row 1 of this list is MonsterSizeFilter, whose selector is in single mode.
  AppPersist::write(kMonsterKey, std::int64_t{1});
  DialogFilters* monsterDialog = open(kMonsterKey, monsters);
  auto* size = editorOf<IconSelector>(monsterDialog);
  ASSERT_NE(size, nullptr);
  EXPECT_TRUE(size->singleMode());
  size->tap(2);
  settle();
  editorOf<IconSelector>(monsterDialog)->tap(2);
  settle();
  // Tapping 2 twice leaves the values at {2}, not empty.
  EXPECT_EQ(monsters[1]->values, (FilterValues{2}));
  EXPECT_TRUE(editorOf<IconSelector>(monsterDialog)->isSelected(2));
}

TEST_F(FilterDialog, ResetReseedsTheWheels) {
  DialogFilters* dialog = open(kArmorKey, armor);
  // The filter is given values and switched on first, so the reset has something to undo.
  armor[0]->values = {0, 3, 2, 1};
  armor[0]->checkFilter(true);
  // Each rebuild makes a new picker whose wheels start at the filter's values.
  auto wheelsAt = [&](std::array<int, 4> indexes) {
    auto* picker = editorOf<PickerFilter>(dialog);
    if (picker == nullptr) return false;
    for (int column = 0; column < 4; ++column) {
      // The cast is there because std::array takes a std::size_t index.
      if (picker->wheel(column)->currentIndex() != indexes[static_cast<std::size_t>(column)]) return false;
    }
    return true;
  };
  // The rebuild is queued, so the wait watches for a picker whose wheel 1 shows 3, the filter's
  // second value.
  dialog->flow().rebuild();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        auto* picker = editorOf<PickerFilter>(dialog);
        return picker != nullptr && picker->wheel(1)->currentIndex() == 3;
      },
      10000));
  dialog->resetFilters();
  // After the reset the wheels read {2, 0, 0, 0}, the filter is off and row 0 is selected.
  EXPECT_TRUE(QTest::qWaitFor([&] { return wheelsAt({2, 0, 0, 0}); }, 10000));
  auto* picker = editorOf<PickerFilter>(dialog);
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(armor[0]->filterOn);
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(picker->wheel(column)->currentIndex(), column == 0 ? 2 : 0) << column;
  }
  EXPECT_EQ(dialog->curIndex(), 0);
}

TEST_F(FilterDialog, EscapeAndATapOutsideCloseWithTheList) {
  DialogFilters* dialog = open(kArmorKey, armor);
  QPointer<DialogFilters> guard(dialog);
  (void)QTest::qWaitFor([] { return BackButtonOverrider::claimCount() > 0; });
  EXPECT_EQ(BackButtonOverrider::runTopClaim(), std::optional<bool>(true));
  ASSERT_TRUE(closedWith.has_value());
  EXPECT_EQ(closedWith->size(), armor.size());
  // Equal shared pointers: the close hands back the same filter objects, not copies.
  EXPECT_EQ((*closedWith)[0], armor[0]);
  // Flushing deferred deletes destroys the closed dialog, which the QPointer then shows as null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());

  dialog = open(kArmorKey, armor);
  // A tap inside the panel does nothing; one outside it closes.
  tapAt(dialog->panel(), {300, 380});
  EXPECT_FALSE(closedWith.has_value());
  tapAt(dialog, {5, 5});
  ASSERT_TRUE(closedWith.has_value());
  EXPECT_EQ(closedWith->size(), armor.size());
}

TEST_F(FilterDialog, ADraggedWheelSettlesUnderTheBandAndReportsOnce) {
  WheelPicker wheel(
      10, [](int i) { return new QWidget; }, 2, host.get());
  wheel.setGeometry(0, 0, 40, 100);
  wheel.show();
  std::vector<int> reports;
  // The callback records every report, so the test can check that settling reports only once.
  wheel.onSettled = [&](int index) { reports.push_back(index); };
  QWidget* view = wheel.viewport();
  sendMouse(view, QEvent::MouseButtonPress, {20, 50});
  sendMouse(view, QEvent::MouseMove, {20, 30});
  sendMouse(view, QEvent::MouseMove, {20, 7});  // 43 px up: two entries and a bit
  sendMouse(view, QEvent::MouseButtonRelease, {20, 7});
  // After the release the wheel keeps moving until it snaps, so the test waits for settling to end
  // before reading the index.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !wheel.isSettling(); }));
  EXPECT_EQ(wheel.currentIndex(), 4);
  EXPECT_EQ(reports, (std::vector<int>{4}));
  // Entry 4 sits under the band in the middle.
  const QRect entry = wheel.entry(4)->geometry().translated(wheel.entry(4)->parentWidget()->pos());
  EXPECT_EQ(entry.top(), (view->height() - WheelPicker::kEntryHeight) / 2);
}

}  // namespace
