// Samples of the account dialog for the snapshot tool.
#pragma once

// The samples "account.signup" (errors showing), "account.online" (a fixture record bound to
// e-mail) and "account.delete" (the deletion confirmation).
void addAccountSamples();
