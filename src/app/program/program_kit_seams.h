// The kit's view of the game data and the localisation tables in the program: colours of table
// "colors", the early-version check and wiki entries from the game-data cache, texts and
// reference tags from Local, and the game-colour resolver of the row accessors over the kit's
// colour parser.
#pragma once

void installProgramKitSeams();
