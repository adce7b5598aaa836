// Layout pieces the attribute views share: a chip from plain values, and the fixed boxes chips
// sit in.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "domain/gamedata/asset_image_ref.h"
#include "ui/kit/image_views.h"

class QWidget;

namespace attr_views {

// A chip of the kit's stat icon `gameIcon` (or of the picture `icon`) with `text` in the colour
// `argb`; `length` fixes its width, without one it fills its row with the chip at the start.
QWidget* chip(int gameIcon, const std::string& text, std::uint32_t argb,
              std::optional<int> length = std::nullopt);
QWidget* chip(const AssetImageRef& icon, const std::string& text, std::uint32_t argb,
              std::optional<int> length = std::nullopt, ImageFit fit = ImageFit::fill);
// The weapon element icon of an element code (the no-element mark for 0).
AssetImageRef elementIcon(std::int64_t code);
// A box `width` wide holding the views side by side, each taking an equal share.
QWidget* fixedRow(int width, std::initializer_list<QWidget*> views);
// A row holding `view` at the start, the rest of the row empty.
QWidget* startOfRow(QWidget* view);

}  // namespace attr_views
