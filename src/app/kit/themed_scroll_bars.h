// The kit's scroll bars: a thin rounded handle in the theme's primary colour on a clear track,
// without arrow buttons, in place of the platform's grey bars inside the game-styled views.
#pragma once

class QAbstractScrollArea;

namespace ThemedScrollBars {

// Gives both scroll bars of `area` the kit's look (call it for every scroll area a page makes).
void apply(QAbstractScrollArea* area);

}  // namespace ThemedScrollBars
