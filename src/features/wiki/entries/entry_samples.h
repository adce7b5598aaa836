// The "wiki.entries" view sample: one list card per registered entry key on rows of the installed
// data set, and a rich text with wiki links; the card is also what the card benchmark builds.
#pragma once

#include <functional>

class DataEntry;
class EntryRow;
class QWidget;

// A list card of one row as the wiki lists show it: the title row (icon with its star, the name
// with the entry's name builder), then the icon suffix in a column 56 wide, a gap of 4 and the
// attribute column. A tap opens the row's address.
QWidget* buildEntrySampleCard(const DataEntry& entry, const EntryRow& row);

// Registers "wiki.entries" with the shell's sample list (the wiki samples load the data set and
// register the entries). `installSeams` installs the program's kit seams (wiki links, game
// colours, texts), which sit above this library; the sample runs it before it builds.
void addEntrySamples(std::function<void()> installSeams);
