// Snapshot samples of the build editor and its dialogs, on the installed data set:
// "build_editor.full" (the full sample build, every kind of slot), "build_editor.empty",
// "dialog.save_build" and "dialog.weapon_tree" (the long sword tree with a weapon of its middle
// rows marked).
#pragma once

void addEditBuildSamples();
