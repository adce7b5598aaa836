/*
 * Registers two view samples: the sort dialog and the result filter dialog, each shown on a
 * `DialogSampleBackdrop`. Each sample first makes sure the shared colours are set. The filter
 * sample also refills the `CacheSimulator` singleton's results through `fillStore` before it
 * builds the dialog.
 */
#include "ui/game/widgets/results/results_samples.h"

#include <memory>
#include <variant>
#include <vector>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/gamedata/cache.h"
#include "ui/dialogs/dialog_sample_backdrop.h"
#include "ui/game/widgets/results/dialog_sort.h"
#include "ui/game/widgets/results/shared_dialog_build_result_filter.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// Defaults are only assigned when no colours have been assigned yet, so colours set elsewhere are
// left alone.
void prepareColours() {
  if (!SharedColor::assigned()) SharedColor::assignDefaults();
}

// Found builds with spare slots of several kinds and, when the tables are loaded, a dozen skills
// at one or two levels, filtered and counted as after a search.
void fillStore() {
  CacheSimulator& store = CacheSimulator::instance();
  store.searchResults().clear();
  std::vector<std::int64_t> skills;
  // Up to 12 skill ids are taken, each from the first column of a `skillcommondata` row whose
  // first value is an int64. With no table loaded the builds have slots and no skills.
  for (const DataTDRow* row : Cache::getTableRows("skillcommondata")) {
    if (skills.size() == 12) break;
    if (const auto* id = std::get_if<std::int64_t>(&row->values[0])) skills.push_back(*id);
  }
  const std::array<std::array<std::int64_t, 9>, 3> slots{
      {{0, 2, 1, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0, 0, 0}, {0, 3, 1, 0, 1, 0, 0, 0, 1}}};
  // Build `i` gets every second skill starting at `i`, at level 1 + i % 2. With 12 skills, build 0
  // gets six even-indexed skills at level 1, build 1 gets six odd-indexed ones at level 2, and
  // build 2 gets five from index 2 at level 1.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    auto s = std::make_shared<GearBuildSummary>(GearBuild{});
    s->summarized = true;
    s->emptySlots = slots[i];
    for (std::size_t k = i; k < skills.size(); k += 2) {
      const std::int64_t level = 1 + static_cast<std::int64_t>(i % 2);
      s->skills.insert_or_assign(skills[k], level);
      s->skillDetails.push_back(GemNumberSelection{skills[k], level});
    }
    store.searchResults().push_back(s);
  }
  // The skill filter is emptied before it is applied, so it runs with nothing selected.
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
    // Comparator 6 moves to position 1, so the two ticked rows are not next to each other in their
    // original order.
    sorter->reorder(6, 1);
    return new DialogSampleBackdrop(new DialogSort(sorter), true);
  });
  UiSamples::add("dialog.result_filter", [] {
    prepareColours();
    fillStore();
    // The preset is static so the reference the lambda returns stays valid for as long as the
    // dialog lives.
    static SimulatorPreset preset;
    return new DialogSampleBackdrop(
        new SharedDialogBuildResultFilter([]() -> SimulatorPreset& { return preset; }), true);
  });
}
