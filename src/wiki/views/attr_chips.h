// Layout pieces the attribute views share: a chip of the kit from plain values, and the fixed
// boxes chips sit in.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class QWidget;

namespace attr_views {

// The kit's parameter chip of game icon `gameIcon` (or of `icon` when given) with `text` in the
// colour `argb`; `length` fixes its width, without one it fills its row.
QWidget* chip(int gameIcon, const std::string& text, std::uint32_t argb, std::optional<int> length = std::nullopt);
QWidget* chip(QWidget* icon, const std::string& text, std::uint32_t argb, std::optional<int> length = std::nullopt);
// A box `width` wide holding the views side by side, each taking an equal share.
QWidget* fixedRow(int width, std::initializer_list<QWidget*> views);
// A row holding `view` at the start, the rest of the row empty.
QWidget* startOfRow(QWidget* view);

}  // namespace attr_views
