// The support ship's page: the goods grouped by runs of category, each tagged with its row's id, under the
// caption and the note on how the pool shrinks.
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerSupportShip : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerSupportShip(std::int64_t highlight, QWidget* parent = nullptr);

  // A support-ship row: the weapon without count when "item_id" is 0, else the item with its
  // stock on the icon; the price in points ("30pt") at the right.
  static QWidget* buildShipItem(const DataTDRow& row);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
