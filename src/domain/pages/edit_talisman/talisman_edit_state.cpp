/*
 * Implements the talisman editor's state. Static helpers open the working copy, empty unknown
 * skills and build the skills group from the loaded skill table; the instance edits the copy held
 * in talisman_. Each edit sets the copy's modified flag, and slot edits also fire slotsChanged so
 * the slots group rebuilds. The weapon-kind markers are read from the slots only at construction
 * and then change only through flipKind. A slot emptied to size 0 therefore keeps its kind for the
 * next size chosen, and replaceTalisman and reset keep the markers too.
 */
#include "domain/pages/edit_talisman/talisman_edit_state.h"

#include <algorithm>

#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/wiki/lists/skills_list_mix.h"

namespace {

// An absent cell, or one holding something other than an integer, counts as 0.
std::int64_t intCell(StoredCell cell) {
  const auto* v = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return v ? *v : 0;
}

}  // namespace

std::shared_ptr<UserTalisman> PageSubEditTalismanState::openWorkingCopy(
    std::int64_t id, const std::shared_ptr<UserTalisman>& imported,
    const std::vector<std::shared_ptr<UserTalisman>>& saved, std::int64_t rarity) {
  if (id != 0) {
    const auto it = std::find_if(saved.begin(), saved.end(),
                                 [&](const std::shared_ptr<UserTalisman>& t) { return t && t->id == id; });
    // The saved talisman itself is never handed out, so edits stay off the collection until a
    // save; the result is nullptr when no saved talisman has the id.
    return it == saved.end() ? nullptr : std::make_shared<UserTalisman>((*it)->copy());
  }
  if (imported) return std::make_shared<UserTalisman>(imported->copy());
  auto fresh = std::make_shared<UserTalisman>();
  fresh->rarity = rarity;
  return fresh;
}

std::size_t PageSubEditTalismanState::clearUnknownSkills(UserTalisman& talisman) {
  std::size_t cleared = 0;
  for (SkillCondition& skill : talisman.skills) {
    // Entries that are already empty are skipped and not counted. For example, skills {A, 0, B}
    // with B missing from the table become {A, 0, 0}, and the result is 1.
    if (skill.skillId == 0 || Cache::getTableRowByIDSafely("skillcommondata", skill.skillId)) continue;
    skill = SkillCondition(0, 0);
    ++cleared;
  }
  return cleared;
}

std::vector<PageSubEditTalismanState::SkillEntry> PageSubEditTalismanState::skillEntries() {
  std::vector<SkillEntry> skills;
  const DataTD* table = Cache::loadedTable("skillcommondata");
  if (!table) return skills;
  for (const DataTDRow* row : table->rows()) {
    if (SkillRow::levelCapMin(*row) <= 0) continue;
    const auto* id = std::get_if<std::int64_t>(&row->id());
    // A row whose id is not an integer is left out.
    if (!id) continue;
    skills.push_back({*id, intCell(SkillRow::groupId(*row))});
  }
  const auto& order = SkillsListDelegateMix::groupOrder;
  const auto place = [&](std::int64_t category) {
    // A category outside the order goes last.
    return std::find(order.begin(), order.end(), category) - order.begin();
  };
  std::stable_sort(skills.begin(), skills.end(), [&](const SkillEntry& a, const SkillEntry& b) {
    const auto pa = place(a.category);
    const auto pb = place(b.category);
    // Ties in place are broken by id, so two categories outside the order may interleave by id
    // rather than group.
    return pa != pb ? pa < pb : a.skillId < b.skillId;
  });
  std::vector<SkillEntry> entries;
  entries.reserve(skills.size() + order.size());
  for (std::size_t i = 0; i < skills.size(); ++i) {
    // A caption (skillId 0) opens each run of equal categories. For example, sorted categories 1,
    // 1, 3 give caption 1, skill, skill, caption 3, skill.
    if (i == 0 || skills[i].category != skills[i - 1].category) entries.push_back({0, skills[i].category});
    entries.push_back(skills[i]);
  }
  return entries;
}

PageSubEditTalismanState::PageSubEditTalismanState(std::shared_ptr<UserTalisman> talisman, bool quickEdit)
    : talisman_(std::move(talisman)), quickEdit_(quickEdit) {
  takeMarkers();
}

void PageSubEditTalismanState::takeMarkers() {
  // A stored value above 4 marks the slot as weapon kind; slots.at throws if the copy has fewer
  // than three slots.
  for (std::size_t s = 0; s < markers_.size(); ++s) markers_[s] = talisman_->slots.at(s) > 4;
}

void PageSubEditTalismanState::replaceTalisman(std::shared_ptr<UserTalisman> talisman) {
  // The markers are not read again from the new talisman, so each slot keeps the kind it had.
  talisman_ = std::move(talisman);
}

void PageSubEditTalismanState::selectSkill(int index) {
  // Out-of-range indexes land on an end; for example, 5 selects 2 and −1 selects 0.
  selected_ = std::clamp(index, 0, 2);
}

void PageSubEditTalismanState::chooseRarity(std::int64_t rarity) {
  talisman_->rarity = rarity;
  talisman_->modified = true;
}

bool PageSubEditTalismanState::pickSkill(std::int64_t skillId) {
  auto& skills = talisman_->skills;
  for (SkillCondition& skill : skills) {
    // Any entry already holding the skill is emptied, so a skill appears at most once.
    if (skill.skillId == skillId) skill = {0, 0};
  }
  // Decided after the emptying: a skill moved out of entry 0 or 1 leaves a gap, and no jump.
  const bool jump =
      selected_ == 2 && skills[2].skillId == 0 && skills[0].skillId != 0 && skills[1].skillId != 0;
  const DataTDRow* row = Cache::getTableRowByIDSafely("skillcommondata", skillId);
  // The level starts at the skill's lowest cap, or 1 when the table has no such skill.
  skills[static_cast<std::size_t>(selected_)] = {skillId, row ? SkillRow::levelCapMin(*row) : 1};
  talisman_->modified = true;
  const auto empty =
      std::find_if(skills.begin(), skills.end(), [](const SkillCondition& s) { return s.skillId == 0; });
  // For example, {A, 0, C} selects entry 1; with all three filled, the selection stays on entry 2.
  selected_ = empty == skills.end() ? 2 : static_cast<int>(empty - skills.begin());
  return jump;
}

void PageSubEditTalismanState::clearSkill(int index) {
  talisman_->skills.at(static_cast<std::size_t>(index)) = {0, 0};
  selectSkill(index);
  talisman_->modified = true;
}

void PageSubEditTalismanState::setSkillLevel(int index, std::int64_t level) {
  // The selection stays where the last pick moved it: selecting this entry would make the next
  // pick replace the skill whose level was just set.
  talisman_->skills.at(static_cast<std::size_t>(index)).level = level;
  talisman_->modified = true;
}

std::int64_t PageSubEditTalismanState::choiceValue(int slot, int size) const {
  // For example, size 2 stores 6 in a weapon-kind slot and 2 in an ordinary one; size 0 stores 0
  // in both.
  return size > 0 && weaponKind(slot) ? size + 4 : size;
}

bool PageSubEditTalismanState::sizeEnabled(int slot, int size) const {
  for (int s = 0; s < slot; ++s) {
    // Every earlier slot must be at least `size`, so slot 0 accepts any size. With slots {2, 6,
    // 0}, slot 2 offers sizes 0 to 2, since 6 is size 2.
    if (realSize(talisman_->slots.at(static_cast<std::size_t>(s))) < size) return false;
  }
  return true;
}

bool PageSubEditTalismanState::chooseSlotSize(int slot, int size) {
  if (size < 0 || size > kMaxSize || !sizeEnabled(slot, size)) return false;
  auto& slots = talisman_->slots;
  slots.at(static_cast<std::size_t>(slot)) = choiceValue(slot, size);
  for (std::size_t s = static_cast<std::size_t>(slot) + 1; s < slots.size(); ++s) {
    // Later slots shrink but keep their own kind, so sizes never rise along the slots. After size
    // 1 in slot 0, a later 7 becomes 5 and a later 3 becomes 1; a later smaller slot stays as it
    // is.
    if (realSize(slots[s]) > size) slots[s] = size > 0 && slots[s] > 4 ? size + 4 : size;
  }
  talisman_->modified = true;
  slotsChanged.rebuild();
  return true;
}

void PageSubEditTalismanState::flipKind(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  markers_.at(s) = !markers_.at(s);
  std::int64_t& value = talisman_->slots.at(s);
  const int size = realSize(value);
  // Only a slot with a size is rewritten: 3 becomes 7 and 7 becomes 3. An empty slot stays 0, and
  // the next size chosen takes the new kind.
  if (size > 0) value = markers_[s] ? size + 4 : size;
  talisman_->modified = true;
  slotsChanged.rebuild();
}

void PageSubEditTalismanState::reset(std::int64_t rarity) {
  talisman_->rarity = rarity;
  talisman_->skills[0] = {0, 0};
  talisman_->skills[1] = {0, 0};
  // With the markers kept, sizes chosen after the reset keep each slot's former kind.
  talisman_->slots = {0, 0, 0};
  selected_ = 0;
  talisman_->modified = false;
  slotsChanged.rebuild();
}
