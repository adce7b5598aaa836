// The collection page: the materials with their counts (tagged with their row ids), the success rates by NPC
// star level, and the fifteen extra-reward panels by outcome and time of day (tagged 1000 + 10 x outcome +
// time).
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerCollectItems : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerCollectItems(std::int64_t highlight, QWidget* parent = nullptr);

  // A material of "collectionitemdata": the item, and under it its counts by time of day in the
  // fertile and fallow periods and in inclement weather, scaled down to fit.
  static QWidget* buildCollectItemsItem(const DataTDRow& row);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
