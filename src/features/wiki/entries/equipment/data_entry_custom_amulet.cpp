/*
 * Describes the user's saved talismans, whose rows carry a UserTalisman instead of a table row. It
 * derives from DataEntry directly, so it supplies its own type name, table and address. The
 * talisman's rarity alone sets the name, the icon tint and the badge, and the address opens the
 * editor for the row's id.
 */
#include "features/wiki/entries/equipment/data_entry_custom_amulet.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/wiki/values/entry_values.h"
#include "features/wiki/views/attr_skills.h"
#include "features/wiki/views/attr_slots.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"

QString DataEntryCustomAmulet::typeName() const {
  // It uses the same type key and default text as the fixed talismans, so both kinds show one type
  // name.
  return wiki_detail::qs(Local::tr("loc_qyrn_amulets", {.def = "护石"}));
}

DataTD* DataEntryCustomAmulet::dataTable(std::optional<std::string_view>) const {
  // Callers get null here for every sub type and must not expect a table to list.
  return nullptr;
}

QString DataEntryCustomAmulet::entryName(const EntryRow& row, bool) const {
  // The name depends only on rarity, so two saved talismans of equal rarity show the same name.
  // The second-name flag is ignored.
  return wiki_detail::qs(Local::getTalismanName(row.userTalisman().rarity));
}

AssetImageRef DataEntryCustomAmulet::iconRef(const EntryRow& row) const {
  return {"gameui/talisman", ImageTint::rarity(row.userTalisman().rarity)};
}

QWidget* DataEntryCustomAmulet::buildIconSuffix(const EntryRow& row) const {
  // The badge sits over the talisman's slots, which come from the talisman slot builder.
  return EntryMarks::badgeOverSlots(row.userTalisman().rarity, AttrSlots::talisman().widgetBuilder(row));
}

DataAttributes DataEntryCustomAmulet::attributes(const EntryRow&) const {
  DataAttributes list;
  list.push_back(std::make_unique<AttrSkills>(AttrSkills::useramulet()));
  return list;
}

QString DataEntryCustomAmulet::url(const EntryRow& row) const {
  return wiki_detail::qs(EntryValues::talismanEditorUrl(entryId(row)));
}
