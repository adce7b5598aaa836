// The look of the scrolling areas inside the filter dialog: transparent over the dialog's
// pictures, with a thin bar in the primary colour instead of the platform's wide one.
#pragma once

class QScrollArea;
class QWidget;

// Styles `area` and makes it and `content` (its widget, already set) transparent.
void styleFilterScrollArea(QScrollArea* area, QWidget* content);
