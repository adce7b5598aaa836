// The crafting group of the detail pages that show a recipe (armour, talismans, companion gear,
// weapons, kinsects): what unlocks the recipe, then the materials it needs.
//
// Give it the model of the entry's first recipe row (`craftingOf`, domain/wiki/pages/blocks/
// crafting_model.h); an entry without one has no group. The content is a centred column: the
// sub-heading "解锁条件" with the unlock entries (mission or quest, item, monster; each left out
// when 0) only when an unlock id is not 0; the sub-heading "必要素材"; then a grid of as many
// 200-pixel columns as fit (at least one) holding one item entry per material with its count as
// value text. Every entry links to its detail page; an id without a row shows nothing.
//
//   QWidget* craft = detail_blocks::buildCraftingGroup(*this, craftingOf(row, "armorrecipedata"),
//                                                      "detail_armors_group_craft");
#pragma once

#include <optional>
#include <string>

#include "domain/wiki/pages/blocks/crafting_model.h"

class DetailDelegate;
class QWidget;

namespace detail_blocks {

// The group captioned "生产素材" whose collapsed flag lives under `key` and whose toggle rebuilds
// `delegate`'s page; null when `model` is none.
QWidget* buildCraftingGroup(DetailDelegate& delegate, const std::optional<CraftingModel>& model,
                            const std::string& key);
// The group's content alone, for a page that places it under a caption of its own.
QWidget* buildCraftingContent(const CraftingModel& model);

}  // namespace detail_blocks
