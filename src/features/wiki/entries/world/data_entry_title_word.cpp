/*
 * Describes title-word rows: names are looked up by entry id, every row shares one icon, and the
 * page adds one description attribute.
 */
#include "features/wiki/entries/world/data_entry_title_word.h"

#include "domain/gamedata/local.h"
#include "domain/wiki/values/entry_values.h"
#include "features/wiki/views/attr_description.h"
#include "ui/kit/image_views.h"
#include "ui/kit/wiki/wiki_layout.h"
#include "ui/kit/wiki_assets.h"

DataEntryTitleWord::DataEntryTitleWord() : TableDataEntry("title_worddata", "loc_qyrn_title_words", "称号") {}

QString DataEntryTitleWord::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getTitleWordName(entryId(row), second));
}

AssetImageRef DataEntryTitleWord::iconRef(const EntryRow&) const {
  return EntryValues::titleWordIcon();
}

// Only the name of iconRef's reference is passed on, fitted whole inside its place; since iconRef
// ignores the row, every title word shows the same picture.
QWidget* DataEntryTitleWord::buildIcon(const EntryRow& row) const {
  return shared_wiki_widgets::getAssetImage(wiki_detail::qs(iconRef(row).name), std::nullopt,
                                            ImageFit::contain);
}

// The row is unused: the description is looked up from the entry id through
// Local::getTitleWordInfo.
DataAttributes DataEntryTitleWord::attributes(const EntryRow&) const {
  DataAttributes list;
  list.push_back(
      std::make_unique<AttrDescription>([](std::int64_t id) { return Local::getTitleWordInfo(id); }));
  return list;
}
