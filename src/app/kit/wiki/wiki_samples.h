// Sample pages of the wiki blocks ("wiki.blocks", "wiki.panels", "wiki.rows") for screenshots,
// built on rows of the installed data set.
#pragma once

// Registers the samples with the shell's sample list.
void addWikiSamples();

// Loads the installed data set once for samples (relations linked, stub entries plugged in);
// false when there is none. Samples of the wiki's pages use it too.
bool loadWikiSampleData();
