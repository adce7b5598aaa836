// The generated default data set (the one the program installs), loaded once per process without
// the program's start-up, in Chinese with English as the second language, with what the start-up
// builds around it for saved builds: the weapon trees, the search caches with their
// template-decoration lookup and the artian base weapons. For tests of views and models over the
// game data that need no running program.
#pragma once

#include <gtest/gtest.h>

// True when the default set is loaded (once per process, and again after a test installed another
// set); false when it was not generated.
bool loadDefaultDataSet();

#define REQUIRE_DEFAULT_DATA_SET() \
  if (!loadDefaultDataSet()) GTEST_SKIP() << "no generated default set: build the dataset_default target"
