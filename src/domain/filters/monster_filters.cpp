/*
 * Filters for the monster list. The species and size filters refuse when no value is chosen, then
 * compare one number per monster with the chosen value. The content-pack filter has no such check
 * and leaves each row's "dlc" value to isChosen.
 */
#include "domain/filters/monster_filters.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"

// --- MonsterRaceFilter ----------------------------------------------------------------------------

ListRows MonsterRaceFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no species chosen");
  const std::int64_t species = values[0];
  return keepRows(rows, [species](const EntryRow& row) {
    // Only the front "enemydata" row is read; any later related rows are ignored.
    const std::vector<DataTDRow*>* enemies = row.table().related("enemydata");
    return enemies != nullptr && !enemies->empty() &&
           intCell(enemies->front()->getField("_Species")) == species;
  });
}

std::string MonsterRaceFilter::showName() const {
  return Local::tr("loc_qyrn_monster_species", {.def = "怪物种族"});
}

// --- MonsterSizeFilter ----------------------------------------------------------------------------

ListRows MonsterSizeFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (!hasValues(1)) return refuse("no size chosen");
  const std::int64_t size = values[0];
  // Monsters are compared by the size class that MonsterRow::monsterSize derives for the row.
  return keepRows(rows, [size](const EntryRow& row) { return MonsterRow::monsterSize(row.table()) == size; });
}

std::string MonsterSizeFilter::showName() const {
  return Local::tr("loc_qyrn_monster_size", {.def = "怪物体型"});
}

// --- DlcFilter ------------------------------------------------------------------------------------

ListRows DlcFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  // Whatever is chosen, a row without a readable integer "dlc" is dropped.
  return keepRows(rows, [this](const EntryRow& row) {
    const std::optional<std::int64_t> dlc = intCell(row.table().getField("dlc"));
    return dlc && isChosen(*dlc);
  });
}
