// The kit's scroll bars: a thin rounded handle in the theme's primary colour on a clear track,
// without arrow buttons, in place of the platform's grey bars inside the game-styled views.
#pragma once

class QAbstractScrollArea;

namespace ThemedScrollBars {

// Gives both scroll bars of `area` the kit's look, and leaves the area without a background of
// its own, so the page's picture shows through. Call it for every scroll area a page makes, after
// QScrollArea::setWidget (which turns the widget's own background on).
void apply(QAbstractScrollArea* area);

}  // namespace ThemedScrollBars
