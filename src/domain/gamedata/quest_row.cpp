/*
 * Reads quest rows. Most accessors return a stored cell unchanged. The text accessors localise a
 * key cell and expand its reference tags. mainTarget follows the quest id into "missions" and the
 * boss layout table, and multiData picks a party-size factor from a list column. Absent or
 * mistyped cells raise TypeError or RangeError.
 */
#include "domain/gamedata/quest_row.h"

#include <string>
#include <variant>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/local.h"

namespace {

// A text key of the row localised without a default, its reference tags expanded once more (the
// localised text may itself carry tags). Expansion shares the lookup's depth limit, so a text that
// refers to itself stops expanding.
std::string questText(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  const auto* key = cell == nullptr ? nullptr : std::get_if<std::string>(cell);
  if (key == nullptr) {
    throw TypeError("column \"" + std::string(column) + "\" of quest " + rowread::idText(row) +
                    " is not a text");
  }
  return Local::replaceRef(Local::tr(*key));
}

}  // namespace

std::int64_t QuestRow::type(const DataTDRow& row) {
  return cellInt(row, "_QuestType");
}

StoredCell QuestRow::source(const DataTDRow& row) {
  return rowread::stored(row, "_QuestSource");
}

StoredCell QuestRow::level(const DataTDRow& row) {
  return rowread::stored(row, "_QuestLv");
}

StoredCell QuestRow::life(const DataTDRow& row) {
  return rowread::stored(row, "_QuestLife");
}

StoredCell QuestRow::timeLimit(const DataTDRow& row) {
  return rowread::stored(row, "_TimeLimit");
}

StoredCell QuestRow::mapId(const DataTDRow& row) {
  return rowread::stored(row, "_Stage");
}

StoredCell QuestRow::orderPremiseMissionID(const DataTDRow& row) {
  return rowread::stored(row, "premission_id");
}

StoredCell QuestRow::orderHunterCount(const DataTDRow& row) {
  return rowread::stored(row, "_OrderCondition_MaxPlayerNum");
}

StoredCell QuestRow::orderHunterRank(const DataTDRow& row) {
  return rowread::stored(row, "_OrderCondition_OrderHR");
}

StoredCell QuestRow::getQuestData(const DataTDRow& row, std::string_view column) {
  return rowread::stored(row, column);
}

std::string QuestRow::questGiverName(const DataTDRow& row) {
  return questText(row, "_QuestMsg_ClientNameMsg");
}

std::string QuestRow::questGiverMsg(const DataTDRow& row) {
  return questText(row, "_QuestMsg_DetailMsg");
}

std::string QuestRow::questFailConditionText(const DataTDRow& row) {
  // The two fixed lines pass a default text, so they still show something when their keys are
  // missing; the quest's own line has no default.
  return Local::tr("RefQuest_0013_010", {.def = "限制时间结束"}) + "<br>" +
         Local::tr("RefQuest_0013_011", {.def = "力尽倒下3次"}) + "<br>" +
         questText(row, "_QuestMsg_FailConditionMsg_Other");
}

std::vector<const DataTDRow*> QuestRow::mainTarget(const DataTDRow& row) {
  // The quest's own id is used as the id of its "missions" row.
  const DataTDRow& mission = Cache::getTableRowByID("missions", rowIntId(row));
  const TableRows& layouts = Cache::getTableRows("quest_bosszako_layout");
  std::vector<const DataTDRow*> found;
  // Each id in order collects every layout row with that "id", and the loop stops at the first id
  // that found any. For example, ids [10,20], with no row for 10 and two rows for 20, give those
  // two rows.
  for (const std::int64_t id : cellIntList(mission, "bosszako_ids")) {
    const TdValue wanted(id);
    for (const DataTDRow* layout : layouts) {
      const TdValue* cell = layout->getField("id");
      if (cell != nullptr && *cell == wanted) found.push_back(layout);
    }
    if (!found.empty()) break;
  }
  return found;
}

double QuestRow::multiData(const DataTDRow& row, std::int64_t hunters, std::string_view column) {
  // A party of 1 or 6 gives 1.0 without reading the column.
  if (hunters < 2 || hunters > 5) return 1.0;
  // Element 0 holds the factor for 2 hunters; for example, 4 hunters read element 2.
  const auto i = static_cast<std::size_t>(hunters - 2);
  const TdValue* cell = row.getField(column);
  if (cell != nullptr) {
    if (const auto* doubles = std::get_if<TdDoubleList>(cell)) {
      // A double list too short for the party raises RangeError.
      if (i < doubles->size()) return (*doubles)[i];
      throw RangeError("\"" + std::string(column) + "\" of row " + rowread::idText(row) +
                       " has no factor for " + std::to_string(hunters) + " hunters");
    }
    // An integer list is read through intAt and widened to double.
    if (std::holds_alternative<TdIntList>(*cell))
      return static_cast<double>(rowread::intAt(row, column, static_cast<int>(i)));
  }
  // Reached when the cell is absent or holds a list that is neither integers nor doubles.
  throw TypeError("column \"" + std::string(column) + "\" of row " + rowread::idText(row) +
                  " is not a list of numbers");
}
