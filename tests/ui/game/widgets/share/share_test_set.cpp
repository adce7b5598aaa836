/*
 * Loads the small set and reports whether the test continues.
 */
#include "share_test_set.h"

#include "domain/gamedata/generated_set.h"

bool loadShareTestSet() {
  loadSmallSet();
  return !::testing::Test::IsSkipped();
}
