/*
 * Filters for the skill list. The two decoration filters share skillDecorationsOf, which returns
 * the skill's related "accessorydata" rows. The mix filter asks whether any of those decorations
 * gives two skills. The slots filter asks whether any decoration's "_SlotLevelAcc" compares true
 * with the chosen level.
 */
#include "domain/filters/skill_filters.h"

#include "domain/filters/comp.h"
#include "domain/gamedata/local.h"

namespace {

const std::vector<DataTDRow*>* skillDecorationsOf(const EntryRow& row) {
  return row.table().related("accessorydata");
}

bool givesTwoSkills(const DataTDRow& decoration) {
  const auto* cell = decoration.getField("skill_id");
  // A missing cell, or one that holds no integer list, counts as a decoration with one skill.
  const auto* ids = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  // The second id must be non-zero, so a list such as [5, 0] still counts as one skill.
  return ids != nullptr && ids->size() > 1 && (*ids)[1] != 0;
}

}  // namespace

// --- SkillTypeFilter ------------------------------------------------------------------------------

ListRows SkillTypeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no category chosen");
  return keepRows(rows, [this](const EntryRow& row) {
    return intCell(row.table().getField("_skillCategory")) == values[0];
  });
}

std::string SkillTypeFilter::showName() const {
  return Local::tr("loc_qyrn_skill_type", {.def = "技能类型"});
}

// --- SkillMixDecorFilter --------------------------------------------------------------------------

ListRows SkillMixDecorFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no mode chosen");
  const std::int64_t mode = values[0];
  return keepRows(rows, [mode](const EntryRow& row) {
    const std::vector<DataTDRow*>* decorations = skillDecorationsOf(row);
    // A skill with no decorations, or a null list, passes only in mode 2.
    if (decorations == nullptr || decorations->empty()) return mode == 2;
    if (mode == 2) return false;
    bool multi = false;
    for (const DataTDRow* decoration : *decorations) multi = multi || givesTwoSkills(*decoration);
    // Mode 0 keeps a skill when multi is true, and mode 1 keeps it when multi is false. Modes 3
    // and up act like mode 1, because mode == 0 is false for them.
    return multi == (mode == 0);
  });
}

std::string SkillMixDecorFilter::showName() const {
  return Local::tr("loc_qyrn_skill_mix_decor", {.def = "复合装饰品"});
}

// --- SkillSlotsFilter -----------------------------------------------------------------------------

ListRows SkillSlotsFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(2)) return refuse("needs a comparator and a level");
  // Comp takes indexes one above the stored comparator, so comparator 0 becomes index 1. The next
  // check rejects any result Comp does not accept.
  const std::int64_t index = values[0] + 1;
  if (!Comp::isValidIndex(index)) return refuse("comparator out of range");
  const std::int64_t level = values[1];
  return keepRows(rows, [index, level](const EntryRow& row) {
    const std::vector<DataTDRow*>* decorations = skillDecorationsOf(row);
    if (decorations == nullptr) return false;
    for (const DataTDRow* decoration : *decorations) {
      const std::optional<std::int64_t> size = intCell(decoration->getField("_SlotLevelAcc"));
      // The first match returns, so a skill is kept once no matter how many decorations match.
      // Decorations without an integer slot level are skipped.
      if (size && Comp::compare(*size, level, index)) return true;
    }
    return false;
  });
}

std::string SkillSlotsFilter::showName() const {
  return Local::tr("loc_qyrn_filter_skill_decor_size", {.def = "装饰品等级"});
}
