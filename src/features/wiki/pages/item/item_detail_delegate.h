// The detail page of an item ("itemdata"): its basic data, then where it comes from (mixing, the
// facilities, monsters, quest and mission rewards) and what needs it (skills, weapons, armour,
// talismans, companion gear). `ItemSources` works out every list once per build; this class lays
// the twenty groups out, each only when it has rows, each collapsible under its own key.
//
// Facility rows end in a small book and open their facility page with the row highlighted. The
// single-row groups (shop, the three Moriver lists, support ship) are one tap target; in the list
// groups an entry inside a row keeps its own tap. The related-weapons group is the shared region
// (`RelatedWeaponsGroup`), rebuilt alone when its weapon type changes.
#pragma once

#include <QtCore/QPointer>

#include "features/wiki/pages/detail/detail_delegate.h"

class RelatedWeaponsGroup;
struct CacheClassFactories;

class ItemDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // The related-weapons region of the last build, while it lives.
  RelatedWeaponsGroup* relatedWeapons() const;

 private:
  QPointer<RelatedWeaponsGroup> weapons_;
};

// Registers the item page under its class name, before the generic pages fill the rest.
void addItemDetailDelegate(CacheClassFactories& classes);
