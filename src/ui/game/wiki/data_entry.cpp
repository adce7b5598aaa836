#include "ui/game/wiki/data_entry.h"

#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/cache.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/wiki_assets.h"

namespace {

int iconViewCount = 0;

}  // namespace

const TableRows* DataEntry::data(std::optional<std::string_view> subType) const {
  const DataTD* table = dataTable(subType);
  if (table == nullptr) return nullptr;
  return &table->rows();
}

QWidget* DataEntry::icon(const EntryRow& row) const {
  ++iconViewCount;
  try {
    return buildIcon(row);
  } catch (const DataError& e) {
    // A row that breaks what its entry reads (downloaded data) shows the question mark.
    wiki_detail::wikiLog().warning("icon of entry " + std::to_string(entryId(row)) + ": " + e.what());
    return shared_wiki_widgets::getAssetImage(QString());
  }
}

QWidget* DataEntry::buildIcon(const EntryRow& row) const {
  return shared_wiki_widgets::assetRefImage(iconRef(row));
}

QWidget* DataEntry::buildIconSuffix(const EntryRow&) const {
  auto* box = kit_detail::plainBox();
  box->setFixedSize(0, 0);
  return box;
}

NameBuilder DataEntry::buildNameSuffix(const EntryRow&) const {
  return {};
}

DataAttributes DataEntry::attributes(const EntryRow&) const {
  return {};
}

QWidget* DataEntry::buildAttributes(const EntryRow& row, const DataAttributes& attributes) const {
  auto* column = kit_detail::plainBox();
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  // Without an alignment a fixed-width view keeps the start edge and a growing one fills the row.
  for (const auto& attribute : attributes) {
    try {
      layout->addWidget(attribute->widgetBuilder(row));
    } catch (const DataError& e) {
      // One value the row lacks costs that attribute, not the card.
      wiki_detail::wikiLog().warning("attribute of entry " + std::to_string(entryId(row)) + ": " + e.what());
    }
  }
  layout->addStretch(1);
  return column;
}

std::shared_ptr<DataEntry> DataEntry::of(std::string_view table) {
  if (!Cache::hasEntryHandler(table)) return nullptr;
  return std::dynamic_pointer_cast<DataEntry>(Cache::getEntryHandler(table));
}

int DataEntry::iconViewsBuilt() {
  return iconViewCount;
}
