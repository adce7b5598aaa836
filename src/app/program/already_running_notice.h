// A start that finds a copy of the program running for the user but cannot reach it (the copy is
// frozen, or its socket folder is refused) tells the user so in a window, in the user's interface
// language, and what to do; the start ends afterwards.
#pragma once

class SingleInstance;

// Loads the interface texts of the installed data set in the stored interface language (else the
// system's) without opening the preferences for writing: the running copy owns every file of the
// user's, and this start writes none. Then shows the window and returns once it is closed.
// Without a display (the offscreen platform) it shows nothing, unless under the start check.
void tellAlreadyRunningButUnreachable(const SingleInstance& instance);
