// Fills every slot of the ViewRegistry with its stand-in. The program calls it first; each
// subsystem then replaces its stubs with its own views.
#pragma once

void registerStubViews();
