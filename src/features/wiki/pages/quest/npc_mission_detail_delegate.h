// The detail page of an NPC mission ("activities"): its description and chapter, then its chain
// of missions step by step, with each step's prerequisites, each guided objective's lines, related
// quests and hunter-rank hint, and what the step unlocks.
#pragma once

#include <vector>

#include "features/wiki/pages/detail/detail_delegate.h"

class NpcMissionDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // The views of the objectives group, in order.
  std::vector<QWidget*> buildObjectives(const DataTDRow& row);
};
