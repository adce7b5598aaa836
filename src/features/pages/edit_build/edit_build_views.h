// Small views every section of the build editor draws with: its texts, the section divider and
// the check mark of filled slots.
#pragma once

#include <QtCore/QString>

#include "domain/gamedata/local.h"

class QWidget;

namespace edit_build {

// The localised text of a key, with its Chinese default.
inline QString text(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

// The title, one line shrinking to fit, 10 px above and below, between two gradient lines.
QWidget* buildDivider(const QString& title);
// The check mark of a filled gear or decoration slot, `size` square.
QWidget* buildCheckMark(int size);

}  // namespace edit_build
