// Sample pages of the wiki blocks ("wiki.blocks", "wiki.panels", "wiki.rows") for screenshots,
// built on rows of the installed data set.
#pragma once

struct CacheClassFactories;

// Registers the samples with the shell's sample list. `entries` holds the wiki entries'
// constructors (their classes live above this library); the samples register them, without the
// program's start-up, when they first load the data set.
void addWikiSamples(const CacheClassFactories& entries);

// Loads the installed data set once, links its relations and registers the entries handed to
// addWikiSamples. False, with a log line, when no data set can be loaded. Samples of the wiki's
// pages use it too.
bool loadWikiSampleData();
