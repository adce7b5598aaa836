// The sharpness rows of a melee weapon's page: the gauge at the chosen handicraft level (its
// caption carries "+" and the level × 10), then the skills-setting row with the hits per colour in
// a small table and the handicraft slider.
//
// The gauge, the table and the slider's label follow `sharpnessFlow`; the slider does not, so a
// drag runs on while the rows it changes rebuild.
#pragma once

#include <memory>
#include <vector>

class DataTDRow;
class QWidget;
class WeaponsDetailDelegate;

namespace weapon_views {

// The handicraft skill, whose level the slider sets.
inline constexpr long long kHandicraftSkillId = 16777230;

// The two rows for the prepared `row` (kept alive by the rows' regions).
std::vector<QWidget*> buildSharpnessRows(WeaponsDetailDelegate& delegate,
                                         std::shared_ptr<const DataTDRow> row);

}  // namespace weapon_views
