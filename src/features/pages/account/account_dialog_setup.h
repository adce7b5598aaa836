// Puts the account dialog into the program: Dizezo::showLogin opens it, the kit's sign-in
// prompts reach it (KitAccount), and the snapshot tool has its samples. The program and the
// snapshot tool call this once at start.
#pragma once

void installAccountDialog();
// The samples "account.signup" (errors showing), "account.online" (a fixture record bound to
// e-mail) and "account.delete" (the deletion confirmation).
void addAccountSamples();
