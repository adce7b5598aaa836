// Snapshot samples of the list page over the installed data set, without the start-up.
#pragma once

class ListDelegate;
class QWidget;

// "lists.itemdata.filters": the item list with its filter dialog open.
void addListSamples();
