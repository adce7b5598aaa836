// Sample pages of the kit's builders, for screenshots ("kit.texts", "kit.icons", "kit.standard_icons",
// "kit.assets", the general controls and the layout views).
// The snapshot tool of the shell shows them by name.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

QStringList kitSampleNames();
// A new view of the named sample, or nullptr for an unknown name.
QWidget* buildKitSample(const QString& name);
// A sample page on the table background: `content` scrolls up and down where it is taller than the
// window, as a page would, each view keeping the height its contents ask for.
QWidget* scrolledSamplePage(QWidget* content);
