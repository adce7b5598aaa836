// Property rows the equipment detail pages repeat: the name, the centred description, the sell
// price and the caption texts.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <string>

#include "domain/gamedata/row_values.h"

class DetailDelegate;
class QWidget;

namespace equipment_rows {

// The localised text of an interface key, with its Chinese default.
QString text(const char* key, const char* defaultText);
// The icon of the delegate's table entry for `row`; the question mark while the table has none.
QWidget* entryIcon(const DetailDelegate& delegate, const DataTDRow& row);
// The rarity row of `rarity` of the row; null (with one log line) when the row cannot give it.
QWidget* rarityRow(const DataTDRow& row, RowIntGetter rarity);
// "名称": `name`.
QWidget* nameRow(const std::string& name);
// "说明": the description as a centred paragraph ("<p style=\"text-align:center\">" … "</p>";
// `fontSize14` adds "font-size:14px"), with reference tags expanded and "app:" links navigating.
QWidget* descriptionRow(const std::string& description, bool fontSize14 = false);
// "出售价格": the price, or "-" for 0.
QWidget* priceRow(std::int64_t price);
// "会心率": "_Critical" and "%", green above 0, red below, the primary colour at 0 (a missing cell
// reads 0).
QWidget* affinityRow(const DataTDRow& row);
// A row whose value is `value`, captioned `caption`.
QWidget* viewRow(const QString& caption, QWidget* value);
// A row whose value is a text in the theme's primary colour.
QWidget* textRow(const QString& caption, const QString& value);

}  // namespace equipment_rows
