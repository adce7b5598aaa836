// The bowgun section of a light or heavy bowgun's page: the parts panel (the part chosen in each
// slot with its slider) and the ammunition table (twenty rows, the values the fitted parts give,
// coloured against the weapon's own), with the rapid-fire legend and tip.
//
// The part lines and the ammunition rows follow `statFlow`, which a part slider fires; the
// sliders stay put, so a drag runs on while the values follow it.
#pragma once

#include <memory>

class DataTDRow;
class QWidget;
class WeaponsDetailDelegate;

namespace weapon_views {

// The section's two rows (parts, then ammunition) in a column, for the prepared `row`.
QWidget* buildBowgunSection(WeaponsDetailDelegate& delegate, std::shared_ptr<const DataTDRow> row);

}  // namespace weapon_views
