// The moriver page: sharing, swap requests and swap rewards in three collapse groups, tagged id, id + 100 and
// id + 200.
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerMoriver : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerMoriver(std::int64_t highlight, QWidget* parent = nullptr);

  // A row of any of the three trading tables: the item with its count on the icon and its chance.
  static QWidget* buildMoriverItem(const DataTDRow& row);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
