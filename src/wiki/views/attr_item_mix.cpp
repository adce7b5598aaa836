/*
 * Builds the item-mix attribute view for a row. Recipe inputs and outputs are picked from the
 * row's table, laid out at a fixed width, and shown in a FitBox whose width is kept between set
 * limits.
 */
#include "wiki/views/attr_item_mix.h"

#include <QtWidgets/QHBoxLayout>

#include "app/kit/fit_box.h"
#include "app/kit/kit_helpers.h"
#include "app/kit/shared_game.h"
#include "app/kit/wiki/wiki_blocks.h"
#include "wiki/values/item_mix_values.h"

QWidget* AttrItemMix::widgetBuilder(const EntryRow& row) const {
  const ItemMixPick pick = ItemMixValues::pick(row.table());
  auto* box = kit_detail::plainBox();
  if (pick.kind == ItemMixPick::Kind::noRecipes) {
    // With no recipes the box is forced to 0×0, so it takes no space in the layout.
    box->setFixedSize(0, 0);
    return box;
  }
  // With no match, the empty box is returned at its normal size.
  if (pick.kind == ItemMixPick::Kind::noMatch) return box;
  QWidget* mix =
      SharedGame::buildItemMix(pick.inputIds, pick.inputCounts, pick.outputIds, pick.outputCounts, {});
  mix->setFixedWidth(ItemMixValues::kLayoutWidth);
  // The FitBox scales the fixed-width mix to fit its own size, keeping proportions (contain), and
  // aligns it top-left.
  auto* fit = new FitBox(mix, FitBox::Mode::contain, Qt::AlignLeft | Qt::AlignTop);
  fit->setMinimumWidth(ItemMixValues::kMinWidth);
  fit->setMaximumWidth(ItemMixValues::kMaxWidth);
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(fit, 1);
  return box;
}
