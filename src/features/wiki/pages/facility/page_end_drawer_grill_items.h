// The grill page: the caption with the note on where the grill is used, then every grill row tagged with its
// id.
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerGrillItems : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerGrillItems(std::int64_t highlight, QWidget* parent = nullptr);

  // A grill row: the material (count 1), an arrow with "x<draws>" under it, the food item with
  // its count and no chance, then the random rewards with their chances. At least 400 wide,
  // scaled down in less room.
  static QWidget* buildGrillItemWidget(const DataTDRow& row);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
