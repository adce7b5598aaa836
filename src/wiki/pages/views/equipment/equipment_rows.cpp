/*
 * Builds the property rows that equipment detail pages share: name, description, sell price,
 * rarity and plain caption/value rows. Captions come from localized keys through text, which falls
 * back to the given default. Every row goes through SharedGame::buildProperty, carrying either a
 * text value or a value widget.
 */
#include "wiki/pages/views/equipment/equipment_rows.h"

#include "app/kit/shared_game.h"
#include "app/kit/wiki/data_entry.h"
#include "app/kit/wiki/wiki_blocks.h"
#include "app/kit/wiki_assets.h"
#include "gamedata/local.h"
#include "wiki/pages/views/blocks/detail_body.h"
#include "wiki/pages/views/detail/detail_delegate.h"

namespace equipment_rows {

QString text(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

QWidget* entryIcon(const DetailDelegate& delegate, const DataTDRow& row) {
  // When the delegate has no data entry, the icon is the asset image for an empty name.
  if (const std::shared_ptr<DataEntry> descriptor = delegate.entry()) return descriptor->icon(row);
  return shared_wiki_widgets::getAssetImage(QString());
}

QWidget* rarityRow(const DataTDRow& row, RowIntGetter rarity) {
  // guarded builds the rarity property under the label "rarity"; the getter's 64-bit result is
  // narrowed to int.
  return detail_blocks::guarded(
      "rarity", [&] { return SharedGame::buildRarityProperty(static_cast<int>(rarity(row))); });
}

QWidget* viewRow(const QString& caption, QWidget* value) {
  PropertyOptions options;
  options.valueWidget = value;
  return SharedGame::buildProperty(caption, options);
}

QWidget* textRow(const QString& caption, const QString& value) {
  PropertyOptions options;
  options.value = value;
  return SharedGame::buildProperty(caption, options);
}

QWidget* nameRow(const std::string& name) {
  return textRow(text("loc_qyrn_name", "名称"), QString::fromStdString(name));
}

QWidget* descriptionRow(const std::string& description, bool fontSize14) {
  // The two styles differ only in font size; both centre the text.
  const QString style =
      fontSize14 ? QStringLiteral("text-align:center;font-size:14px") : QStringLiteral("text-align:center");
  QWidget* html = SharedGame::buildRubyText(QStringLiteral("<p style=\"") + style + QStringLiteral("\">") +
                                            QString::fromStdString(description) + QStringLiteral("</p>"));
  // The object name lets this widget be found by name, for instance with findChild.
  html->setObjectName("description");
  return viewRow(text("loc_qyrn_exp", "说明"), html);
}

QWidget* priceRow(std::int64_t price) {
  // A price of 0 shows as a dash rather than "0".
  return textRow(text("loc_qyrn_sell_price", "出售价格"),
                 price == 0 ? QStringLiteral("-") : QString::number(price));
}

}  // namespace equipment_rows
