// Hands the real share dialog (and with it the real build card) to the view registry; called
// after the stubs are registered.
#pragma once

void registerShareDialog();
