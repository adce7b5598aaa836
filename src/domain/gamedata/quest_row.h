// Typed accessors of quests ("quests" rows unless stated).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/gamedata/row_values.h"

class QuestRow {
 public:
  // "_QuestType".
  static std::int64_t type(const DataTDRow& row);
  static StoredCell source(const DataTDRow& row);
  static StoredCell level(const DataTDRow& row);
  static StoredCell life(const DataTDRow& row);
  static StoredCell timeLimit(const DataTDRow& row);
  // "_Stage".
  static StoredCell mapId(const DataTDRow& row);
  static StoredCell orderPremiseMissionID(const DataTDRow& row);
  static StoredCell orderHunterCount(const DataTDRow& row);
  static StoredCell orderHunterRank(const DataTDRow& row);
  // Any named column.
  static StoredCell getQuestData(const DataTDRow& row, std::string_view column);
  // The localised texts of the key cells "_QuestMsg_ClientNameMsg" and "_QuestMsg_DetailMsg", with
  // their reference tags expanded; a key that no table holds gives the empty text. TypeError when
  // the cell is not a text.
  static std::string questGiverName(const DataTDRow& row);
  static std::string questGiverMsg(const DataTDRow& row);
  // The two fixed failure conditions (time is up, fainted three times) and the quest's own one
  // ("_QuestMsg_FailConditionMsg_Other"), joined by "<br>".
  static std::string questFailConditionText(const DataTDRow& row);
  // The "quest_bosszako_layout" rows of the first id in the quest's "missions" row
  // ("bosszako_ids") that has any, in table order; empty when none has. The quest's "missions"
  // row must exist (RangeError otherwise).
  static std::vector<const DataTDRow*> mainTarget(const DataTDRow& row);
  // The factor for a party of `hunters` from a "quest_multi_rates" row: 1.0 outside 2–5 hunters
  // without reading the row, otherwise element hunters − 2 of the named list column.
  static double multiData(const DataTDRow& row, std::int64_t hunters, std::string_view column);
};
