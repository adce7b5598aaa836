/*
 * Registers two UI samples of the results dialogs. One is the sort dialog with comparators 0 and 6
 * checked and reordered. The other is the result filter over a result store filled with three
 * summarised empty builds. Both samples assign the default shared colours first, when none are
 * assigned yet.
 */
#include "ui/widgets/results/results_samples.h"

#include <memory>

#include "base/buildsim/records/simulator_preset.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "ui/dialogs/dialog_sample_backdrop.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"
#include "ui/widgets/results/dialog_sort.h"
#include "ui/widgets/results/shared_dialog_build_result_filter.h"

namespace {

void prepareColours() {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
}

// Found builds with spare slots of several kinds, filtered and counted as after a search.
void fillStore() {
  CacheSimulator& store = CacheSimulator::instance();
  // The results are cleared first, so running the sample again does not add to the old ones.
  store.searchResults().clear();
  const std::array<std::array<std::int64_t, 9>, 3> slots{
      {{0, 2, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 3, 1, 0, 1, 0, 0, 0, 1}}};
  for (const auto& cells : slots) {
    auto s = std::make_shared<GearBuildSummary>(GearBuild{});
    s->summarized = true;
    // Each row of nine counts becomes one build's emptySlots.
    s->emptySlots = cells;
    store.searchResults().push_back(s);
  }
  // The filter skills are emptied before the filter is applied and the extra skills are updated.
  store.filterSkills.clear();
  store.applySkillFilter();
  store.updateExtraSkills({});
}

}  // namespace

void addResultsDialogSamples() {
  UiSamples::add("dialog.sort", [] {
    prepareColours();
    auto sorter = std::make_shared<Sorter>();
    sorter->comparators[0]->checked = true;
    sorter->comparators[6]->checked = true;
    sorter->reorder(6, 1);
    return new DialogSampleBackdrop(new DialogSort(sorter), true);
  });
  UiSamples::add("dialog.result_filter", [] {
    prepareColours();
    fillStore();
    // The preset is static, so it outlives the dialog, which keeps only a function returning a
    // reference to it.
    static SimulatorPreset preset;
    return new DialogSampleBackdrop(
        new SharedDialogBuildResultFilter([]() -> SimulatorPreset& { return preset; }), true);
  });
}
