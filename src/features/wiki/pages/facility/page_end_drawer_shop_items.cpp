/*
 * Builds the item shop drawer page: the caption section, then one line per "itemshopdata" row.
 * Each row is resolved to its "itemdata" row and shown as that item's entry, with the buy price as
 * outlined yellow text. The tag is the shop row's id, while the entry links by the item row's id,
 * so a highlight number names a shop row.
 */
#include "features/wiki/pages/facility/page_end_drawer_shop_items.h"

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/item_row.h"
#include "features/wiki/pages/detail/indexed_scroll_list.h"
#include "features/wiki/pages/facility/facility_style.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// A shop item's outlined price.
struct ShopPriceStyle {
  int priceTextPx = tok::textBody;
  int priceWeight = 600;
  qreal priceStroke = tok::outline;
};
constexpr ShopPriceStyle kShopPriceStyle{};

}  // namespace

PageEndDrawerShopItems::PageEndDrawerShopItems(std::int64_t highlight, QWidget* parent)
    : PageEndDrawerFacility(FacilityPage::shopItems, highlight, "img_icon_item/img_icon_item_258", &buildRows,
                            parent) {}

QWidget* PageEndDrawerShopItems::buildShopItem(const DataTDRow& item) {
  const ShopPriceStyle& st = kShopPriceStyle;
  OutlinedText::Options o;
  o.style = AppTheme::cur()
                .body.withSize(st.priceTextPx)
                .withWeight(st.priceWeight)
                .withColor(palette::priceYellow);
  o.strokeColor = SharedColor::primaryColor;
  o.strokeWidth = st.priceStroke;
  RelatedEntryOptions entry;
  // The price is ItemRow::buyPrice followed by " z"; a buy price of 120 shows as "120 z".
  entry.value = new OutlinedText(QString::number(ItemRow::buyPrice(item)) + " z", o);
  // The entry is looked up by the item row's own id in "itemdata", not by the shop row.
  return SharedGame::buildRelatedEntry(rowIntId(item), "itemdata", entry);
}

void PageEndDrawerShopItems::buildRows(PageEndDrawerFacility& page, IndexedScrollList& list) {
  list.addRow(page.captionSection());
  for (const DataTDRow* shop : Cache::getTableRows("itemshopdata")) {
    // A shop row whose item is missing keeps its tag with nothing in it.
    const DataTDRow* item = Cache::getTableRowByIDSafely("itemdata", cellInt(*shop, "item_id"));
    QWidget* entry = item != nullptr ? buildShopItem(*item) : kit_detail::plainBox();
    // The line is entryWidth wide at the start, like the pugee page's lines.
    list.addRow(atStart(page.tagged(list, entry, rowIntId(*shop)), st::facilityRows.entryWidth));
  }
}

#include "moc_page_end_drawer_shop_items.cpp"
