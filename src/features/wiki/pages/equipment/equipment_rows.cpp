/*
 * Holds the row builders shared by the equipment detail pages. Captions come from localised keys
 * with a fallback text, and viewRow and textRow wrap a widget or a plain value in SharedGame's
 * property layout. The specific rows build on those two and read the row's fields where needed,
 * turning missing values into zero before formatting.
 */
#include "features/wiki/pages/equipment/equipment_rows.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/equipment/companion_texts.h"
#include "features/wiki/pages/blocks/detail_body.h"
#include "features/wiki/pages/blocks/detail_style.h"
#include "features/wiki/pages/detail/detail_delegate.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/wiki_assets.h"

namespace {

// Readable on the page's light panels; the list chips' lighter tones are made for dark ones.

}  // namespace

namespace equipment_rows {

// Local::tr looks up the key and falls back to defaultText through its `def` option.
QString text(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

// Without an entry descriptor on the delegate, the asset image for an empty QString is returned in
// its place.
QWidget* entryIcon(const DetailDelegate& delegate, const DataTDRow& row) {
  if (const std::shared_ptr<DataEntry> descriptor = delegate.entry()) return descriptor->icon(row);
  return shared_wiki_widgets::getAssetImage(QString());
}

// Returns null when the guarded build labelled "rarity" yields null; callers test for that before
// adding the row.
QWidget* rarityRow(const DataTDRow& row, RowIntGetter rarity) {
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

// Affinity is read from the "_Critical" field; a missing or non-integer cell counts as 0.
// affinityTone picks the raised or lowered palette colour, and neutral keeps the primary colour.
// The text is kept to one line and may shrink down to the detail body's minimum font size.
QWidget* affinityRow(const DataTDRow& row) {
  const TdValue* cell = row.getField("_Critical");
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  const std::int64_t affinity = value == nullptr ? 0 : *value;
  QColor colour = SharedColor::primaryColor;
  switch (CompanionTexts::affinityTone(affinity)) {
    case AffinityTone::positive:
      colour = palette::raised;
      break;
    case AffinityTone::negative:
      colour = palette::lowered;
      break;
    case AffinityTone::neutral:
      break;
  }
  AutoSizeText::Options options;
  options.style = AppTheme::cur().caption.withColor(colour);
  options.minFontSize = st::wikiDetailBody.textMinTextPx;
  options.maxLines = 1;
  auto* view = new AutoSizeText(QString::fromStdString(CompanionTexts::affinityText(affinity)), options);
  view->setObjectName("affinity");
  return viewRow(text("loc_qyrn_affinity", "会心率"), view);
}

QWidget* nameRow(const std::string& name) {
  return textRow(text("loc_qyrn_name", "名称"), QString::fromStdString(name));
}

// The description is placed inside a centred HTML paragraph rendered as ruby text. With fontSize14
// set, the paragraph also gets the detail body's paragraph pixel size.
QWidget* descriptionRow(const std::string& description, bool fontSize14) {
  const QString style =
      fontSize14 ? QStringLiteral("text-align:center;font-size:%1px").arg(st::wikiDetailBody.paragraphTextPx)
                 : QStringLiteral("text-align:center");
  QWidget* html = SharedGame::buildRubyText(QStringLiteral("<p style=\"") + style + QStringLiteral("\">") +
                                            QString::fromStdString(description) + QStringLiteral("</p>"));
  html->setObjectName("description");
  return viewRow(text("loc_qyrn_exp", "说明"), html);
}

// A price of 0 is shown as "-" rather than "0", so an unsellable item and a missing price look the
// same.
QWidget* priceRow(std::int64_t price) {
  return textRow(text("loc_qyrn_sell_price", "出售价格"),
                 price == 0 ? QStringLiteral("-") : QString::number(price));
}

}  // namespace equipment_rows
