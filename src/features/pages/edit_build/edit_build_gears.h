// The gear list of the build editor: the switch between the two weapons, then one row per slot
// (the shown weapon, the five armour pieces, the talisman), each the way into its chooser, with
// its decorations and, on demand, its attributes. Removing gear and decorations happens here; the
// choosers change the editing build in place and the page rebuilds. A gear or decoration name wider
// than its room wraps to a second line at the same size and its row grows; the decorations stand
// under the attributes where beside them their names would not show whole.
#pragma once

#include <cstddef>

class PageSubEditBuild;
class QWidget;

namespace edit_build {

// The section; with the divider in the grid layouts only.
QWidget* buildGears(PageSubEditBuild& page, bool divider);
// One row of the page's build.
QWidget* buildGear(PageSubEditBuild& page, std::size_t slot);
// The two segments "main weapon" and "second weapon".
QWidget* buildWeaponSwitch(PageSubEditBuild& page);

}  // namespace edit_build
