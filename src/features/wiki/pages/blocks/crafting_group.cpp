/*
 * Builds the crafting content as one column: an unlock section when there is one, then the
 * materials heading, then a grid of material entries. buildCraftingGroup wraps that column in a
 * collapsible group built by the delegate. It returns null for an absent model before building any
 * widget, so its result can go straight into a list of groups that skips nulls.
 */
#include "features/wiki/pages/blocks/crafting_group.h"

#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/wiki/pages/detail/detail_delegate.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/dynamic_grid.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"

namespace {

// The column width each material cell is given in the DynamicGrid.
constexpr double kCraftingMaterialCellWidth = 200;  // a crafting material's cell

// Looks up the localised text for key, passing defaultText as the lookup's default.
QString localText(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

}  // namespace

namespace detail_blocks {

QWidget* buildCraftingContent(const CraftingModel& model) {
  QWidget* column = kit_detail::plainBox();
  column->setObjectName("craftingContent");
  auto* layout = new QVBoxLayout(column);
  kit_detail::flush(layout);
  // The unlock heading and its entries appear together or not at all; a model without an unlock
  // goes straight to the materials heading.
  if (model.hasUnlock()) {
    QWidget* heading = SharedGame::buildDetailSubGroup(localText("loc_qyrn_unlock_conditions", "解锁条件"));
    heading->setObjectName("unlockHeading");
    layout->addWidget(heading);
    QWidget* unlock =
        SharedGame::buildUnlockGroup(model.unlockItemId, model.unlockMonsterId, model.unlockQuestId);
    unlock->setObjectName("unlockConditions");
    layout->addWidget(unlock);
  }
  QWidget* heading = SharedGame::buildDetailSubGroup(localText("loc_qyrn_need_materials", "必要素材"));
  heading->setObjectName("materialsHeading");
  layout->addWidget(heading);
  QList<QWidget*> cells;
  // Each material's count becomes the value text beside its item entry. An empty materials list
  // still gives the heading and an empty grid.
  for (const CraftMaterial& material : model.materials) {
    RelatedEntryOptions options;
    options.valueText = QString::number(material.count);
    cells.push_back(SharedGame::buildRelatedEntry(material.itemId, "itemdata", options));
  }
  auto* grid = new DynamicGrid(cells, kCraftingMaterialCellWidth);
  grid->setObjectName("materials");
  layout->addWidget(grid);
  return column;
}

QWidget* buildCraftingGroup(DetailDelegate& delegate, const std::optional<CraftingModel>& model,
                            const std::string& key) {
  if (!model) return nullptr;
  QWidget* group = delegate.buildGroup(localText("loc_qyrn_craft_materials", "生产素材"),
                                       {buildCraftingContent(*model)}, key);
  group->setObjectName("craftingGroup");
  return group;
}

}  // namespace detail_blocks
