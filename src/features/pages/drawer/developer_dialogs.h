// The developer page's three dialogs: the colour test (the first fourteen rows of the game's
// colour table as numbered swatches), the theme colours (eight labelled tiles), and the colour
// picker a tile opens, which passes every change to the theme (SharedColor::changeColor).
#pragma once

#include <QtGui/QColor>

class MainStyleDialog;
class QColorDialog;
class QWidget;

namespace developer_dialogs {

// The dialogs, built (the samples show them as they are).
MainStyleDialog* buildColorTest();
MainStyleDialog* buildThemeColors();
MainStyleDialog* buildColorPicker(int index, const QColor& color);
// The same, shown: the colour test over the usual barrier, the other two over a clear one.

void showColorTest();
void showThemeColors();
void showColorPicker(int index, const QColor& color);

// The picker inside an open picker dialog (tests), or nullptr.
QColorDialog* pickerIn(QWidget* dialog);

}  // namespace developer_dialogs
