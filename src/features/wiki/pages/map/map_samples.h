// Sample views of the interactive area map on the installed data set, for screenshots:
// "map.view" (the map with the most markers), "map.marker" (the same map opened from a marker:
// its loot type highlighted, the pulses at rest) and "map.floor3" (map 12 on its third floor).
// Each shows the map with its floor switcher. "map.page_list" is the map's detail page as the
// drawer shows it for a marker link, with the loot list pulled down (a tap the address cannot
// make).
#pragma once

#include <QtCore/QStringList>

class QWidget;

QStringList mapSampleNames();
// Null for a name not in mapSampleNames().
QWidget* buildMapSample(const QString& name);
