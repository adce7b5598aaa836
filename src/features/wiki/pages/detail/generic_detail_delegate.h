// The detail page every table has until its own page is built: the entry's icon and name, and one
// property line per column of the row (column name, cell as text).
//
// addGenericDetailDelegates puts it under every class name of the cache's detail list that has
// no constructor yet, so every table with a detail page opens one from the first start-up on. A
// table's own delegate replaces it by being registered under the same class name first.
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

struct CacheClassFactories;

class GenericDetailDelegate : public DetailDelegate {
 public:
  // The entry's icon; the question mark while the table has no entry descriptor.
  QWidget* buildIcon(const DataTDRow& row) override;
  // The entry's name, with its second-language name in brackets when the data languages differ
  // (not for quests, NPC missions, melodies and maps, whose pages show the name alone);
  // the table key and the id while the table has no entry descriptor.
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
  std::string toString() const override;
};

// Adds a GenericDetailDelegate constructor under each of the 17 detail class names that have
// none yet (those already present are kept).
void addGenericDetailDelegates(CacheClassFactories& classes);
