/*
 * Draws a card's sharpness gauge at the fixed card handicraft level, from the base and maximum
 * bars WeaponStatValues reads from the row, and sets it at the start of its row.
 */
#include "features/wiki/views/attr_weapon_sharpness.h"

#include "domain/wiki/values/weapon_stat_values.h"
#include "features/wiki/views/attr_chips.h"
#include "ui/game/widgets/gear/weapon_gauge.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/shared_game.h"

QWidget* AttrMeleeWeaponSharpness::widgetBuilder(const EntryRow& row) const {
  SharpnessValues values = WeaponStatValues::sharpness(row.table());
  // A weapon with no sharpness list gets the kit's empty placeholder instead of a gauge.
  if (values.empty) return shared_wiki_widgets::buildEmptyValue();
  auto* gauge = new WeaponGauge(std::move(values.base), std::move(values.max),
                                WeaponStatValues::kCardHandicraft, values.added);
  return attr_views::startOfRow(shared_wiki_widgets::buildParamWidget(
      SharedGame::getGameIcon(static_cast<int>(StatIcon::sharpness)), gauge));
}
