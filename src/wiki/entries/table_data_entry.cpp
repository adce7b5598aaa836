/*
 * Shared base for wiki entries backed by one loaded table. It translates the type name from its
 * key, looks up the cached table under key_, and builds detail addresses from key_ and the row's
 * id.
 */
#include "wiki/entries/table_data_entry.h"

#include "app/kit/wiki/wiki_blocks.h"
#include "app/kit/wiki_assets.h"
#include "gamedata/cache.h"
#include "gamedata/local.h"
#include "wiki/values/entry_values.h"

QString TableDataEntry::typeName() const {
  return QString::fromStdString(Local::tr(typeKey_, Local::TrOptions{.def = typeDefault_}));
}

// The argument is ignored, so every call returns the same cached table.
DataTD* TableDataEntry::dataTable(std::optional<std::string_view>) const {
  return Cache::loadedTable(key_);
}

// The icon is scaled to fit without cropping, and tinted as its reference asks.
QWidget* TableDataEntry::centredPicture(const AssetImageRef& icon) {
  return shared_wiki_widgets::getAssetImage(QString::fromStdString(icon.name),
                                            shared_wiki_widgets::assetRefTint(icon.tint), ImageFit::contain);
}

QString TableDataEntry::url(const EntryRow& row) const {
  return QString::fromStdString(EntryValues::detailUrl(key_, entryId(row)));
}
