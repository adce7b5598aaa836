// View samples of the results page's dialogs for the snapshot tool: "dialog.sort" (defence and
// fire resistance ticked, the latter moved up) and "dialog.result_filter" (over a small store of
// results with spare slots and skills the loaded tables may lack).
#pragma once

void addResultsDialogSamples();
