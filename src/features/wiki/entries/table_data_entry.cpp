/*
 * Base class for entries whose registry key also names their table. The key drives the table
 * lookup and the detail address, and the type key plus its default text give the localised type
 * name. Subclasses only pass the three views to the constructor.
 */
#include "features/wiki/entries/table_data_entry.h"

#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/values/entry_values.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/wiki_assets.h"

QString TableDataEntry::typeName() const {
  // The stored default is passed as the def option, to be shown for the type key.
  return QString::fromStdString(Local::tr(typeKey_, Local::TrOptions{.def = typeDefault_}));
}

DataTD* TableDataEntry::dataTable(std::optional<std::string_view>) const {
  // Any sub type is ignored: each key has one table.
  return Cache::loadedTable(key_);
}

QWidget* TableDataEntry::centredPicture(const AssetImageRef& icon) {
  // The asset's tint is converted for the widget, and ImageFit::contain keeps the picture's
  // proportions.
  return shared_wiki_widgets::getAssetImage(QString::fromStdString(icon.name),
                                            shared_wiki_widgets::assetRefTint(icon.tint), ImageFit::contain);
}

QString TableDataEntry::url(const EntryRow& row) const {
  return QString::fromStdString(EntryValues::detailUrl(key_, entryId(row)));
}
