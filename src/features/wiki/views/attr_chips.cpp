/*
 * Small factories the attribute views build rows from. Chips become AttrChip views, with the text
 * converted and the colour read as ARGB. The row boxes are flush layouts with no margins.
 */
#include "features/wiki/views/attr_chips.h"

#include <QtWidgets/QHBoxLayout>

#include "features/wiki/views/attr_chip.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"

namespace attr_views {

QWidget* chip(int gameIcon, const std::string& text, std::uint32_t argb, std::optional<int> length) {
  // A stat icon is named through the game icon table and carries no tint.
  return chip(AssetImageRef{SharedGame::getGameIconName(gameIcon).toStdString(), {}}, text, argb, length);
}

QWidget* chip(const AssetImageRef& icon, const std::string& text, std::uint32_t argb,
              std::optional<int> length, ImageFit fit) {
  return new AttrChip(icon, wiki_detail::qs(text), QColor::fromRgba(argb), length, fit);
}

AssetImageRef elementIcon(std::int64_t code) {
  return {SharedGame::elementIconName(static_cast<int>(code), true).toStdString(), {}};
}

QWidget* fixedRow(int width, std::initializer_list<QWidget*> views) {
  auto* box = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(box);
  kit_detail::flush(layout);
  // Giving every view stretch factor 1 splits the fixed width into equal shares.
  for (QWidget* view : views) layout->addWidget(view, 1);
  box->setFixedWidth(width);
  return box;
}

QWidget* startOfRow(QWidget* view) {
  auto* box = kit_detail::plainBox();
  auto* layout = new QHBoxLayout(box);
  kit_detail::flush(layout);
  layout->addWidget(view);
  // The trailing stretch keeps the view at its hinted width at the start of the row.
  layout->addStretch(1);
  return box;
}

}  // namespace attr_views
