// A view sample of the results page for the snapshot tool: "results.pinned", the page over the
// store's current results (give the tool a search preset whose results have weapons, such as
// "easy-weapon") with the first result's weapon pinned onto every card.
#pragma once

void addResultsPageSamples();
