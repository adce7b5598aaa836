// Sample views of the filter dialog for screenshots ("filters.armor", "filters.weapon_bow",
// "filters.monster"): the dialog over a plain page with the lists' own filters on the installed
// data set, each opened on the row whose editor it shows.
#pragma once

class QWidget;

void addFilterSamples();

// The filter dialog over a new page view, as the bow list's filter button opens it; the dialog is
// the page's only overlay (tests and the benchmark measure it).
QWidget* buildWeaponFilterDialogSample(int weaponType);
