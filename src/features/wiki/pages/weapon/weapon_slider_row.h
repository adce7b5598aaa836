// The slider rows of the weapon pages (handicraft level, bowgun part slot, kinsect level): 22
// high, inset 5 on the left, a few leading views (a 12-pixel primary label, an icon), then a
// stock slider themed from the active primary colour filling the rest of the row.
//
// Qt sliders have integer positions only: the caller maps a position to the value it stands for
// (domain/wiki/pages/weapon/slider_stops.h). A slider that its own change rebuilds must not track a drag
// (the rebuild would end the drag at its first step); one that stays put while its readers rebuild
// tracks, so the page follows the finger.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

class QLabel;
class QSlider;
class QWidget;

namespace weapon_views {

// The 12-pixel label in the primary colour.
QLabel* sliderLabel(const QString& text);
// A slider over positions 0…`positions` at `position`; `onMove` gets every new position.
QSlider* buildSlider(int positions, int position, std::function<void(int)> onMove, bool tracking);
// The row: `leading` in order, then `slider` taking the rest (at least 100 px of it).
QWidget* buildSliderRow(const std::vector<QWidget*>& leading, QSlider* slider);

}  // namespace weapon_views
