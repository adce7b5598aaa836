// Snapshot samples of the build card (full, reversed with the logo, empty) and of the share
// dialog, on the installed data set.
#pragma once

void addBuildCardSamples();
