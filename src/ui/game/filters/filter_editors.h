// The editor of each filter kind inside the filter dialog, found by the kind's query key. Every
// change an editor makes replaces the filter's values, switches it on and fires `flow` (the
// dialog's notifier). Values no editor would make (from a hand-written query) show the nearest
// valid entry and stay as they are until the user acts.
#pragma once

#include <QtCore/QString>

#include <string_view>
#include <vector>

class Filter;
class FlowVoid;
class QWidget;

// A new editor view for `filter`, or an empty view for a kind without one.
QWidget* buildFilterEditor(Filter& filter, FlowVoid& flow);

// True when `filterKey` has an editor.
bool hasFilterEditor(std::string_view filterKey);
