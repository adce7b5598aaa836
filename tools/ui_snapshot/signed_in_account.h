// The account `ui_snapshot --signed-in` shows: a fresh account at the snapshot's own stand-in,
// signed in through the program's own sign-in, holding the generator's user fixture (talismans,
// decoration limits, starred entries) and saved builds made from the named sample builds, all
// stored through the service's own save requests, then synced as the program syncs.
#pragma once

#include <string>

namespace signed_in_account {

// Needs the program started (data loaded) against the stand-in. Returns what failed, or "" when
// the account is ready and synced. `builds` saved builds are stored.
std::string prepare(const std::string& fixtureFile, int builds);

}  // namespace signed_in_account
