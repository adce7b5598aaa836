// Sample pages of the wiki blocks ("wiki.blocks", "wiki.panels", "wiki.rows") for screenshots,
// built on rows of the installed data set.
#pragma once

// Registers the samples with the shell's sample list.
void addWikiSamples();
