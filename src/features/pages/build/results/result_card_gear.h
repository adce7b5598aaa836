// A result card's gear rows.
#pragma once

#include <cstddef>
#include <memory>

#include "domain/buildsim/summaries/gear_build_summary.h"

class CardParts;
class PageBuildResults;
class QVBoxLayout;

namespace result_card {

// One gear row (position 0-4 armour, 5 talisman, 6 weapon): the framed icon, the outlined name
// (on the pin's band for a pinned weapon), a template's slots, the toggles, and for a talisman of
// the user's own its skills; a tap anywhere else on it opens the gear.
void addGearRow(CardParts& parts, QVBoxLayout& column, PageBuildResults& page,
                const std::shared_ptr<GearBuildSummary>& result, std::size_t position);

}  // namespace result_card
