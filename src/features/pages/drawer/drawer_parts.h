// Small pieces the drawer's pages share: localised texts and the group titles between rows.
#pragma once

#include <QtCore/QString>

#include "base/sdk/data/printf_format.h"

class QWidget;
struct LocalText;

namespace drawer_parts {

// The key's localised text, its default the Chinese text given, formatted with `args` when any.
QString loc(const char* key, const char* def, FormatArgs args = {});
QString loc(const LocalText& text);
// A group title: a horizontal rule with the text in it, in primary at `pixelSize`.
QWidget* groupTitle(const QString& text, int pixelSize);

}  // namespace drawer_parts
