// The item shop's page: every item it sells with its price, each alone on its line, 240 wide, tagged with its
// shop row's id.
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerShopItems : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerShopItems(std::int64_t highlight, QWidget* parent = nullptr);

  // An item the shop sells (a row of "itemdata"): the entry with its buy price, "N z" in yellow.
  static QWidget* buildShopItem(const DataTDRow& item);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
