// The drawer's samples for the snapshot tool: "drawer.signed_in" (the menu of a signed-in user
// whose update check found a newer program) and "drawer.dev" (the developer page, gate open).
#pragma once

void addDrawerSamples();
