// Every view of the program in its registry slot: the stand-ins first, then each subsystem's own
// views over them. The program and the snapshot tool start from the same set.
#pragma once

void registerProgramViews();
