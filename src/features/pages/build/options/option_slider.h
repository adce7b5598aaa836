// The slider of the search-option cards: a stock horizontal slider on an integer range, in the
// theme's colours, stopping at whole steps only.
#pragma once

class QSlider;
class QWidget;

namespace option_slider {

// A slider on the range, at `value`, stepping by whole units.
QSlider* make(int minimum, int maximum, int value);
// Gives the sliders below `container` the theme's colours: one style sheet for a whole card, as
// parsing one per slider would cost a card rebuild more than its layout.
void style(QWidget* container);

}  // namespace option_slider
