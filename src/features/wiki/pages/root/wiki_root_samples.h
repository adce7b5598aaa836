// The "wiki.search" view sample: the wiki's first page on the installed data set with a query
// typed and its suggestion box open.
#pragma once

void addWikiRootSamples();
