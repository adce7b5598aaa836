// The talisman editor's blocks: the preview over the scroll view, and the four groups of the
// column below it (name, skills, slots, options). Each builder returns a new view wired to the
// page; the page decides when to build them again.
#pragma once

#include <QtCore/QString>

class PageSubEditTalisman;
class QWidget;

namespace edit_talisman {

// The interface text `key`, with its Chinese default.
QString text(const char* key, const char* def);

// The name row, the three skill rows and the slots row of the working copy.
QWidget* buildPreview(PageSubEditTalisman& page);

// Group 0: the four rarities.
QWidget* buildNameGroup(PageSubEditTalisman& page);
// Group 1: every skill a talisman can hold, by category, in a grid that scrolls sideways.
QWidget* buildSkillsGroup(PageSubEditTalisman& page);
// Group 2: the three slots with their sizes and kinds.
QWidget* buildSlotsGroup(PageSubEditTalisman& page);
// Group 3: the quick-edit option and the reset button.
QWidget* buildOptionsGroup(PageSubEditTalisman& page);

}  // namespace edit_talisman
