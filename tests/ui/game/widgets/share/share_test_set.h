// Loads the generated small set for the share tests. Apart from the tests' own source: the game
// data's headers and the shell's test fakes both define the delegate base.
#pragma once

// False (and the running test marked skipped) when the set has not been generated.
bool loadShareTestSet();
