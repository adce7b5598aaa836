/*
 * Shows a row's description by passing the row's id to the stored lookup and rendering the
 * returned text as ruby rich text.
 */
#include "features/wiki/views/attr_description.h"

#include "features/wiki/views/attr_chips.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/shared_game.h"

AttrDescription::AttrDescription(DescOf of) : descOf(std::move(of)) {}

std::string AttrDescription::fetchDesc(const EntryRow& row) const {
  return descOf(row.id());
}

QWidget* AttrDescription::widgetBuilder(const EntryRow& row) const {
  return SharedGame::buildRubyText(wiki_detail::qs(fetchDesc(row)));
}
