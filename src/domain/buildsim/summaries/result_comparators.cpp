/*
 * Holds the result-page criteria. Each criterion reads one field that GearBuildSummary::summary()
 * filled in for both builds and reduces the pair to -1, 0 or 1 through order(). showName returns
 * localised text, falling back to the given default text. defaults() builds the eleven criteria in
 * order: defence, total free slots, armour slots of sizes 2-4, armour slots of sizes 1, 2 and 3,
 * then the five resistances.
 */
#include "domain/buildsim/summaries/result_comparators.h"

#include "base/sdk/data/printf_format.h"
#include "domain/gamedata/local.h"

namespace {

std::int64_t resistAt(const GearBuildSummary& s, int element) {
  // An element outside 0-4 reads 0 for every build, so that criterion finds all builds equal.
  return element >= 0 && element < static_cast<int>(s.resists.size())
             ? s.resists[static_cast<std::size_t>(element)]
             : 0;
}

std::int64_t emptyAt(const GearBuildSummary& s, int cell) {
  // A cell outside 0-8 reads 0 rather than indexing past the array.
  return cell >= 0 && cell < static_cast<int>(s.emptySlots.size())
             ? s.emptySlots[static_cast<std::size_t>(cell)]
             : 0;
}

}  // namespace

std::string BuildDefenceComparator::showName() const {
  return Local::tr("loc_qyrn_defence", {.def = "防御力"});
}

int BuildDefenceComparator::compare(const GearBuildSummary& a, const GearBuildSummary& b) const {
  return order(a.defence, b.defence);
}

std::string BuildSumEmptySlotsComparator::showName() const {
  return Local::tr("loc_qyrn_preserved_empty_slots_num", {.def = "预留空插槽数量"});
}

int BuildSumEmptySlotsComparator::compare(const GearBuildSummary& a, const GearBuildSummary& b) const {
  return order(a.emptySlotSum, b.emptySlotSum);
}

std::string BuildLevel2AndBetterEmptySlotsComparator::showName() const {
  return Local::tr("loc_qyrn_empty_slots_lv2_plus", {.def = "Lv2及以上空插槽数"});
}

int BuildLevel2AndBetterEmptySlotsComparator::compare(const GearBuildSummary& a,
                                                      const GearBuildSummary& b) const {
  // Only armour-kind cells 2-4 are summed. The weapon-kind cells 6-8 do not count here.
  return order(emptyAt(a, 2) + emptyAt(a, 3) + emptyAt(a, 4), emptyAt(b, 2) + emptyAt(b, 3) + emptyAt(b, 4));
}

std::string BuildLevelEmptySlotsComparator::showName() const {
  // The level fills the %d of the localised text.
  return Local::tr("loc_qyrn_empty_slots_lv_x",
                   {.args = FormatArgs{static_cast<std::int64_t>(level)}, .def = "Lv%d空插槽数"});
}

int BuildLevelEmptySlotsComparator::compare(const GearBuildSummary& a, const GearBuildSummary& b) const {
  return order(emptyAt(a, level), emptyAt(b, level));
}

std::string BuildResistComparator::showName() const {
  return Local::getElementResistName(element);
}

int BuildResistComparator::compare(const GearBuildSummary& a, const GearBuildSummary& b) const {
  return order(resistAt(a, element), resistAt(b, element));
}

namespace result_comparators {

std::vector<std::shared_ptr<Comparator>> defaults() {
  std::vector<std::shared_ptr<Comparator>> list;
  list.push_back(std::make_shared<BuildDefenceComparator>());
  list.push_back(std::make_shared<BuildSumEmptySlotsComparator>());
  list.push_back(std::make_shared<BuildLevel2AndBetterEmptySlotsComparator>());
  // Sizes 1 to 3 get their own criterion. Size 4 counts only in the sizes 2-4 total.
  for (int level = 1; level <= 3; ++level)
    list.push_back(std::make_shared<BuildLevelEmptySlotsComparator>(level));
  for (int element = 0; element < 5; ++element)
    list.push_back(std::make_shared<BuildResistComparator>(element));
  return list;
}

}  // namespace result_comparators
