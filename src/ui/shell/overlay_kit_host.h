// Puts the kit's floating views (anchored overlays, pull-down menus) on the shell's overlay layer:
// the layer of the application root above the anchor, over the drawers and the pages.
#pragma once

void installOverlayKitHost();
