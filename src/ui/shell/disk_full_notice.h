// Tells the user once per run that the disk is full, so that nothing goes unsaved unseen.
//
// The files are written wherever the program keeps something (durable_file), on whatever thread;
// the notice is shown on the interface thread once the start-up has loaded the localised texts
// and left its loading view, or at once when that has happened.
#pragma once

namespace disk_full_notice {

// From now on a full disk is told (one that was found before is told too). Interface thread.
void listen();
// The start-up shows the interface: a notice held back until now is shown.
void ready();
// Forgets that the notice was shown and that the interface is ready (tests).
void resetForTests();

}  // namespace disk_full_notice
