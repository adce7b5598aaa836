// Puts the account dialog into the program: Dizezo::showLogin opens it and the kit's sign-in
// prompts reach it (KitAccount). The program and the snapshot tool call this once at start.
#pragma once

void installAccountDialog();
