// The program's scroll bars: a white thumb at alpha 192 on a dark translucent track that shows
// whenever the bar does, without arrow buttons, in place of the platform's grey bars. The
// application's style gives every scroll bar these rules as it is polished, so none is missed,
// whatever view makes it; a bar shows only where its view has something to scroll. The same style
// gives the application's palette the kit's selected-text colours (palette::selectionFill and
// selectionText), which every field inherits. As it polishes the views, it also makes every scroll
// area keep its place through a resize (ScrollAnchor) and every Tab stop show the focus ring
// (KeyActivation::polish).
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

class QAbstractScrollArea;

namespace ThemedScrollBars {

// The thumb and the track, as drawn.
QColor thumbColor();
QColor trackColor();
// The bar's thickness in logical pixels.
constexpr int kThickness = 10;

// The style-sheet rules every scroll bar carries.
QString styleSheet();
// Makes the application's style the one that gives every scroll bar its rules (once: a second
// call changes nothing). The shell calls it before it builds its window.
void install();

// Leaves `area` without a background of its own, so the page's picture shows through. Call it for
// every scroll area a page makes, after QScrollArea::setWidget (which turns the widget's own
// background on).
void apply(QAbstractScrollArea* area);

}  // namespace ThemedScrollBars
