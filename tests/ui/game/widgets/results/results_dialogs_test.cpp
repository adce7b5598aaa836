// The results page's dialogs in a running shell: the sort dialog (ticks, dragging a row by its
// handle, direction, every close ending with ok and the sorter) and the result filter (tiles in
// order with their counts following new results, taps, reset, closes).
#include <QtWidgets/QApplication>

#include <any>
#include <memory>

#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/simulator_preset.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/coordinator/result_filter.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "support/pointer_input.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/game/widgets/results/dialog_sort.h"
#include "ui/game/widgets/results/shared_dialog_build_result_filter.h"
#include "ui/kit/outlined_text.h"

namespace {

class ResultsDialogs : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    start();
  }
  void TearDown() override {
    CacheSimulator& store = CacheSimulator::instance();
    store.searchResults().clear();
    store.filterSkills.clear();
    store.applySkillFilter();
    store.updateExtraSkills({});
    DialogFixture::TearDown();
  }

  template <class T>
  T* shownDialog() const {
    return topDialog() ? qobject_cast<T*>(topDialog()->view()) : nullptr;
  }

  // A press on `handle`, a move, and the release over `target`'s lower edge (its upper one when not
  // `below`), all given to the handle as the window gives a drag to the view under its press.
  static void dragOnto(QWidget* handle, QWidget* target, bool below) {
    const QPoint onTarget(target->width() / 2, below ? target->height() - 2 : 2);
    sendDrag(handle, handle->rect().center(), handle->mapFromGlobal(target->mapToGlobal(onTarget)), 1);
  }

  static std::shared_ptr<GearBuildSummary> resultWith(std::array<std::int64_t, 9> emptySlots,
                                                      IdMap<std::int64_t> skills) {
    auto s = std::make_shared<GearBuildSummary>(GearBuild());
    s->summarized = true;
    s->emptySlots = emptySlots;
    for (const auto& [id, level] : skills) {
      s->skills.insert_or_assign(id, level);
      s->skillDetails.push_back(GemNumberSelection{id, level});
    }
    return s;
  }

  SimulatorPreset preset;
};

using SortDialog = ResultsDialogs;

TEST_F(SortDialog, TicksDragsAndDirectionChangeTheSorterAndEveryCloseIsOk) {
  auto sorter = std::make_shared<Sorter>();
  const auto first = sorter->comparators.front();
  std::vector<std::shared_ptr<Sorter>> handedBack;
  dialog_sort::showDialogSorter(sorter,
                                [&](std::shared_ptr<Sorter> s) { handedBack.push_back(std::move(s)); });
  settle();
  auto* dialog = shownDialog<DialogSort>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->rows().size(), 11u);

  // A tap on a row's name ticks it.
  tap(dialog->rows()[3]->findChild<QWidget*>("name"));
  EXPECT_TRUE(sorter->comparators[3]->checked);

  // The first row dragged by its handle below the last one ends last.
  dialog->moveRow(0, 0);  // dropped where it was: no change
  EXPECT_EQ(sorter->comparators.front(), first);
  QApplication::processEvents();
  dragOnto(dialog->handle(0), dialog->rows().back(), true);
  settle();
  EXPECT_EQ(sorter->comparators.back(), first);
  EXPECT_TRUE(sorter->comparators[2]->checked) << "the ticked row moved up with the others";
  // And the last dragged back to the top.
  dragOnto(dialog->handle(10), dialog->rows().front(), false);
  settle();
  EXPECT_EQ(sorter->comparators.front(), first);

  tap(dialog->directionOption());
  EXPECT_TRUE(sorter->ascending);

  // A tap outside the panel ends with ok and the sorter; the ticks stay.
  tapAt(dialog, QPoint(5, 5));
  settle();
  ASSERT_EQ(handedBack.size(), 1u);
  EXPECT_EQ(handedBack[0], sorter);
  EXPECT_TRUE(sorter->comparators[3]->checked);

  // The back action ends with ok too.
  dialog_sort::showDialogSorter(sorter,
                                [&](std::shared_ptr<Sorter> s) { handedBack.push_back(std::move(s)); });
  settle();
  escape();
  settle();
  EXPECT_EQ(handedBack.size(), 2u);
}

using ResultFilterDialog = ResultsDialogs;

TEST_F(ResultFilterDialog, TilesFollowTheStoreAndEveryCloseIsOk) {
  CacheSimulator& store = CacheSimulator::instance();
  store.searchResults() = {resultWith({0, 0, 2, 0, 0, 0, 0, 0, 0}, {{12, 2}}), resultWith({}, {{12, 3}})};
  store.applySkillFilter();
  store.updateExtraSkills(preset.getNeedSp());
  std::vector<int> actions;
  dialogs::showDialogBuildResultFilter([this]() -> SimulatorPreset& { return preset; }, nullptr,
                                       [&](int action) { actions.push_back(action); });
  settle();
  auto* dialog = shownDialog<SharedDialogBuildResultFilter>();
  ASSERT_NE(dialog, nullptr);
  const std::int64_t slots = extra_skill::codeOf(-2, 2);
  EXPECT_EQ(dialog->codes(), (std::vector<std::int64_t>{slots, 1202, 1203}));
  const auto countOf = [&](std::int64_t code) {
    QWidget* tile = dialog->findChild<QWidget*>(QStringLiteral("filterTile%1").arg(code));
    auto* count = tile ? tile->findChild<OutlinedText*>("count") : nullptr;
    return count ? count->text() : QString();
  };
  EXPECT_EQ(countOf(1202), "x1");

  // A result arriving under the open dialog updates the counts.
  store.searchResults().push_back(resultWith({}, {{12, 2}}));
  store.applySkillFilterOnResults({store.searchResults().back()});
  store.updateExtraSkills(preset.getNeedSp());
  store.simUpdate().rebuild();
  settle();
  EXPECT_EQ(countOf(1202), "x2");

  // A tap filters; reset clears and leaves the dialog open.
  tap(dialog->findChild<QWidget*>(QStringLiteral("filterTile%1").arg(slots)));
  settle();
  EXPECT_TRUE(result_filter::isSelected(store.filterSkills, -2, 2));
  EXPECT_EQ(store.filterResults.size(), 1u);
  EXPECT_EQ(dialog->codes(), (std::vector<std::int64_t>{slots, 1202}));
  tap(dialog->findChild<QWidget*>("reset"));
  settle();
  EXPECT_TRUE(store.filterSkills.empty());
  EXPECT_EQ(shownDialog<SharedDialogBuildResultFilter>(), dialog);

  // Update conditions with no filter closes without touching the conditions.
  const std::string before = preset.toJsonText();
  tap(dialog->findChild<QWidget*>("updateConditions"));
  settle();
  EXPECT_EQ(shownDialog<SharedDialogBuildResultFilter>(), nullptr);
  EXPECT_EQ(preset.toJsonText(), before);

  // The close mark and a tap outside close with ok as well.
  dialogs::showDialogBuildResultFilter([this]() -> SimulatorPreset& { return preset; }, nullptr,
                                       [&](int action) { actions.push_back(action); });
  settle();
  tap(shownDialog<SharedDialogBuildResultFilter>()->closeButton());
  settle();
  dialogs::showDialogBuildResultFilter([this]() -> SimulatorPreset& { return preset; }, nullptr,
                                       [&](int action) { actions.push_back(action); });
  settle();
  tapAt(shownDialog<SharedDialogBuildResultFilter>(), QPoint(3, 3));
  settle();
  EXPECT_EQ(actions, (std::vector<int>(3, static_cast<int>(DialogAction::ok))));
}

}  // namespace
