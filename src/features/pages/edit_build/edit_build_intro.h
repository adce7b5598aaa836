// The intro of the build editor: the build's name bar (a tap opens the save dialog), its
// description (a tap edits it) and the two buttons that hand the build to the build search.
#pragma once

class PageSubEditBuild;
class QWidget;

namespace edit_build {

QWidget* buildIntro(PageSubEditBuild& page);
// "Search from this build": new search conditions from the build, then the search page.
QWidget* buildSearchBuildButton(PageSubEditBuild& page);
// "Lock gears in search": the build's gear fixed in the current conditions, then the search page.
QWidget* buildFixGearButton(PageSubEditBuild& page);

}  // namespace edit_build
