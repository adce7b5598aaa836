// The detail page of an armour series ("armorseriesdata"): the set icon in the series' rarity
// colour, the series name, then the groups: basic (rarity and the defence and resistance totals
// over the pieces), the series skills and the group skills as set-skill cards with the parts that
// carry them, and the list of the series' pieces.
//
// A series without pieces shows its rarity and zero totals, and no skill or armour-list groups.
// The basic group's collapsed flag ("detail_armors_group_basic") is shared with the armour pages.
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class ArmorSeriesDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

 private:
  // The set-skill cards of skill index 0 (series) or 1 (group) in a group; null without any.
  QWidget* setSkillGroup(const std::vector<DataTDRow*>& pieces, int skillIndex);
};
