// Sample pages of the kit's layout views, for screenshots: "dynamic_grid", "dynamic_grid.groups",
// "pan_zoom", "bi_scroll". The kit's sample list shows them by name.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class QWidget;

QStringList layoutSampleNames();
// A new view of the named sample, or nullptr for an unknown name.
QWidget* buildLayoutSample(const QString& name);
