// The rows of the weapon page's basic group that belong to one weapon type: the hunting horn's
// notes, echo effect and melodies; the gunlance's shelling; the switch axe's and charge blade's
// phial; the insect glaive's kinsect level; the bow's coatings. The sharpness rows and the bowgun
// section have files of their own.
#pragma once

#include <vector>

class DataTDRow;
class QWidget;

namespace weapon_views {

// The rows of `row`'s type, in the page's order; none for the types without such rows. Throws the
// data layer's error for a row whose type columns are missing (the page then leaves them out).
std::vector<QWidget*> buildTypeRows(const DataTDRow& row, int weaponType);

}  // namespace weapon_views
