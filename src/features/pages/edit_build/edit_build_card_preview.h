// The build card preview of the editor: the card of the build and the shown weapon at 1920 × 1080,
// with the three card settings, scaled down to the width there is, on a rounded panel with a
// zoom mark; a tap opens the share dialog.
#pragma once

class PageSubEditBuild;
class QWidget;

namespace edit_build {

QWidget* buildCardPreview(PageSubEditBuild& page);

}  // namespace edit_build
