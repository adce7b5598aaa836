// Installs what the dialog layer provides to the layers below it: the shell's notices (toasts
// and the notification dialog), the quit confirmation as the back action's fallback (from the
// next Notify::initNotify on) and the overlay layer as the home of the kit's floating views.
// The program calls it once at start, after the shell is prepared.
#pragma once

void installDialogLayer();
