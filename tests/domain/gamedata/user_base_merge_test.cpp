// The three-way merges of the whole lists two devices changed from one version.
#include "domain/gamedata/user_base_merge.h"

#include <gtest/gtest.h>

namespace {

using Stars = std::vector<std::string>;
using Decors = std::vector<UserDecor>;

// The result starts from the remote list, drops what the local side removed from the base, and
// appends the local additions the remote lacks. Example: base {a}, local {a,b}, remote {a,c} gives
// {a,c} plus b, so {a,c,b}.
TEST(UserBaseMerge, StarsMergeAsASet) {
  const struct {
    const char* what;
    Stars base, local, remote, merged;
  } cases[] = {
      {"added on both sides", {"a"}, {"a", "b"}, {"a", "c"}, {"a", "c", "b"}},
      {"removed here, kept there", {"a", "b"}, {"b"}, {"a", "b", "c"}, {"b", "c"}},
      {"removed there, kept here", {"a", "b"}, {"a", "b", "d"}, {"b"}, {"b", "d"}},
      {"the same added on both sides", {}, {"x"}, {"x"}, {"x"}},
      {"removed on both sides", {"a"}, {}, {}, {}},
      {"nothing changed here", {"a"}, {"a"}, {"b"}, {"b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(user_base_merge::stars(c.base, c.local, c.remote), c.merged) << c.what;
  }
}

// Each decoration id is merged on its own. Where both sides changed the same id differently, or
// the remote removed one the local side changed, the remote's state wins and keptRemote counts it.
// Local additions are appended after the remote's list.
TEST(UserBaseMerge, LimitsMergePerDecorationAndKeepTheOtherDevicesNumberWhereBothChangedOne) {
  const struct {
    const char* what;
    Decors base, local, remote, merged;
    std::size_t keptRemote;
  } cases[] = {
      {"different decorations", {{1, 2}, {2, 3}}, {{1, 5}, {2, 3}}, {{1, 2}, {2, 4}}, {{1, 5}, {2, 4}}, 0},
      {"one decoration both ways", {{1, 2}}, {{1, 5}}, {{1, 7}}, {{1, 7}}, 1},
      {"one decoration the same way", {{1, 2}}, {{1, 5}}, {{1, 5}}, {{1, 5}}, 0},
      {"added here, after the service's",
       {{1, 2}},
       {{1, 2}, {9, 1}},
       {{3, 3}, {1, 2}},
       {{3, 3}, {1, 2}, {9, 1}},
       0},
      {"removed here", {{1, 2}, {2, 3}}, {{2, 3}}, {{1, 2}, {2, 3}, {4, 4}}, {{2, 3}, {4, 4}}, 0},
      {"removed there, changed here", {{1, 2}}, {{1, 6}}, {}, {}, 1},
      {"a list naming one twice counts by its last entry", {{1, 2}, {1, 3}}, {{1, 3}}, {{1, 3}}, {{1, 3}}, 0},
  };
  for (const auto& c : cases) {
    const user_base_merge::DecorMerge merged = user_base_merge::decors(c.base, c.local, c.remote);
    EXPECT_EQ(merged.decors, c.merged) << c.what;
    EXPECT_EQ(merged.keptRemote, c.keptRemote) << c.what;
  }
}

}  // namespace
