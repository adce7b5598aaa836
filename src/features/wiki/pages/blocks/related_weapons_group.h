// The related-weapons region of the skill, item and mission detail pages: a selector of the
// fourteen weapon types, then the gear cards of the selected type's weapons, or a framed "无"
// when that type has none.
//
// The selected type is the process-wide `GlobalState::relatedWeaponType`, shared by every such
// region and kept in the setting "related_weapon_selected_type". A segment is drawn in the
// contrast colour when selected, in the primary colour when its type has a related weapon and in
// the inactive colour when not; the row of fourteen 32-pixel segments scales down to fit. A tap
// on a segment writes the setting, sets the global field and fires the region's own signal, so
// only the region rebuilds (a new signal per region: one page build's region never rebuilds
// another's). Tapping the selected segment keeps it.
//
// Feed it the related rows per type (`relatedWeaponRows`, domain/wiki/pages/blocks/related_weapons.h);
// a weapon's value text, when given, shows beside its name. The caller puts the region where its
// page wants it: in a collapsible group (skill and item pages) or under a sub-heading (missions).
//
//   auto* weapons = new RelatedWeaponsGroup(relatedWeaponRows(row, "recipe", needText));
//   if (weapons->model().total() == 0) ... // the item page leaves the group out
#pragma once

#include <QtWidgets/QWidget>

#include "base/flow/flow_state.h"
#include "domain/wiki/pages/blocks/related_weapons.h"

class FlowWidget;
class SharedRadioGroup;

class RelatedWeaponsGroup : public QWidget {
  Q_OBJECT

 public:
  explicit RelatedWeaponsGroup(RelatedWeaponRows rows, QWidget* parent = nullptr);
  ~RelatedWeaponsGroup() override;

  // What a tap on segment `type` does.
  void select(int type);

  // The counts and listed weapons of the last build.
  const RelatedWeaponsModel& model() const { return model_; }
  // The selector of the last build.
  SharedRadioGroup* selector() const;
  // Builds of the region so far (1 after construction).
  int buildCount() const;

 private:
  QWidget* build();
  QWidget* segment(int type, int position, bool selected) const;

  RelatedWeaponRows rows_;
  RelatedWeaponsModel model_;
  FlowVoid signal_;
  FlowWidget* region_ = nullptr;
};
