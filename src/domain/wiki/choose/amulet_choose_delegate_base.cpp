/*
 * Serves both kinds of talisman chooser. Game mode reads the amulet table. Custom mode reads the
 * user's saved talismans and holds them in shownTalismans_ from data() until the next call.
 * filtersByMode keeps a separate filter set for each kind. switchCustomMode() flips the kind,
 * reapplies the filters and signals a change.
 */
#include "domain/wiki/choose/amulet_choose_delegate_base.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/wiki/choose/choose_targets.h"
#include "domain/wiki/lists/delegates/amulets_list_delegate.h"
#include "domain/wiki/lists/row_order.h"

namespace {

constexpr std::string_view kAmuletTable = "amuletdata";
constexpr std::string_view kCustomAmulet = "customamulet";

}  // namespace

std::shared_ptr<DataEntryBase> AmuletChooseDelegateBase::handler() const {
  const std::string_view table = custom ? kCustomAmulet : kAmuletTable;
  // Null when no entry handler is registered for the table.
  return Cache::hasEntryHandler(table) ? Cache::getEntryHandler(table) : nullptr;
}

ListRows AmuletChooseDelegateBase::data() const {
  if (!custom) return tableRows(kAmuletTable);
  const UserData* ud = choose_targets::userData();
  // Copying the shared pointers keeps every listed talisman alive even after the user data
  // replaces its list.
  shownTalismans_ = ud ? ud->talismans : std::vector<std::shared_ptr<UserTalisman>>{};
  ListRows rows;
  rows.reserve(shownTalismans_.size());
  for (const auto& talisman : shownTalismans_) {
    if (talisman) rows.emplace_back(*talisman);
  }
  return rows;
}

std::string AmuletChooseDelegateBase::processor(const EntryRow& row, const ListDelegate&) const {
  // A row backed by a table row is read as a game talisman, even in custom mode.
  if (!custom || row.tableRow()) return AmuletsListDelegate::searchText(row);
  const UserData* ud = choose_targets::userData();
  const std::shared_ptr<UserTalisman> talisman = ud ? ud->getTalisman(row.id()) : nullptr;
  if (!talisman) return {};
  std::string text = Local::getSearchableName(talisman->rarity, &Local::getTalismanName);
  // At most three skills are read, and a skill id of 0 marks an empty entry; each level is
  // appended straight after its skill name, with no space.
  for (std::size_t i = 0; i < 3 && i < talisman->skills.size(); ++i) {
    const SkillCondition& skill = talisman->skills[i];
    if (skill.skillId == 0) continue;
    text += Local::getSearchableName(skill.skillId, &Local::getSkillName) + std::to_string(skill.level);
  }
  return text;
}

void AmuletChooseDelegateBase::organize(ListRows& rows) const {
  if (!custom) {
    sortByIndexDescending(rows);
    return;
  }
  sortRowsBy(rows, [](const EntryRow& row) {
    const UserTalisman* talisman = row.talisman();
    // Negating sortID puts higher sort ids first; ties, and rows without a talisman (key 0), fall
    // back to id ascending.
    return std::make_tuple(talisman ? -talisman->sortID : 0, row.id());
  });
}

void AmuletChooseDelegateBase::initFilters() {
  // Index 0 holds the game kind's filters and index 1 the saved kind's.
  filtersByMode[0] = {std::make_shared<StarFilter>(std::string(kAmuletTable)), RarityFilter::amulet()};
  filtersByMode[1] = {StarFilter::customamulet(), RarityFilter::customamulet(), SlotsFilter::customamulet()};
  updateFilters();
}

std::vector<ListHeaderButton> AmuletChooseDelegateBase::headerButtons() const {
  return {ListHeaderButton::spacer, ListHeaderButton::custom, ListHeaderButton::filter,
          ListHeaderButton::star};
}

void AmuletChooseDelegateBase::switchCustomMode() {
  custom = !custom;
  updateFilters();
  notifyChanged();
}
