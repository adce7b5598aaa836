// Snapshot samples of the artian weapon editor on the installed data set:
// "artian_editor.build_mode" (the full sample build's main weapon, as the build editor opens it).
#pragma once

void addArtianEditorSamples();
