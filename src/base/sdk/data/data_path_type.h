// The three data sets: the one installed with the program, the promoted stored one and the one
// being downloaded.
#pragma once

#include <string>

enum class DataPathType : int { BUNDLE = 0, STABLE = 1, DOWNLOAD = 2 };

// "DataPathType.BUNDLE", "DataPathType.STABLE", "DataPathType.DOWNLOAD".
std::string toString(DataPathType type);
