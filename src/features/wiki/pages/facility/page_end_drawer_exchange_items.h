// The exchange page: the traders' offers grouped by runs of trader (trader 4 left out), titled with the first
// row's stage and the trader's name.
#pragma once

#include <cstdint>

#include "features/wiki/pages/facility/page_end_drawer_facility.h"

class DataTDRow;

class PageEndDrawerExchangeItems : public PageEndDrawerFacility {
  Q_OBJECT

 public:
  explicit PageEndDrawerExchangeItems(std::int64_t highlight, QWidget* parent = nullptr);

  // A barter offer: the request item and count, an arrow, the rewards with "(+n)" where the
  // increased-harvest bonus is above 0, and the environment as subtitle when one applies. Laid out
  // at least 400 wide and scaled down in less room.
  static QWidget* buildExchangeItemWidget(const DataTDRow& row);

 private:
  static void buildRows(PageEndDrawerFacility& page, IndexedScrollList& list);
};
