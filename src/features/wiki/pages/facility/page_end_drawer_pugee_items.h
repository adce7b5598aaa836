// The pugee page: every item with its chance, 240 wide, each alone on its line and tagged with its row's id.
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerPugeeItems : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerPugeeItems(std::int64_t highlight, QWidget* parent = nullptr);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
