// The detail page of a quest ("quests"): its basic data, the mission to do first, the mission it is
// tied to, the NPC mission that holds it, its main targets with their parameters for a chosen
// number of hunters, and its rewards.
#pragma once

#include <cstdint>

#include "base/flow/flow_state.h"
#include "features/wiki/pages/detail/detail_delegate.h"

class QuestDetailDelegate : public DetailDelegate {
 public:
  // Reads the hunter count from its setting (one delegate lives for the whole program, so the
  // count carries over from one quest page to the next).
  QuestDetailDelegate();

  // The number of hunters the target tables are worked out for (1–4).
  int hunterNumber = 1;
  // Rebuilds the main-target panel alone.
  FlowVoid targetFlow;

  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // What the hunter-count slider does: stores the count and rebuilds the target panel.
  void setHunterNumber(int hunters);
  // The main-target panel of the quest: the hunter-count row and one card per target.
  QWidget* buildMainTargets(const DataTDRow& quest);
};
