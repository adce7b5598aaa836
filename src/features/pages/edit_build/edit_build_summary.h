// The summary section of the build editor: four tables (skills, resistances and defence, slots,
// decorations and free slots) of a new saved-build summary of the page's build and shown weapon,
// each under its divider, each at most 350 px wide and scaled down as a whole to the width there
// is.
#pragma once

class PageSubEditBuild;
class QWidget;

namespace edit_build {

QWidget* buildSummaryContent(PageSubEditBuild& page);

}  // namespace edit_build
