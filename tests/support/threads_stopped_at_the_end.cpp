// After the last test of the executable, every thread the tests started (the background writers of
// the stored files, the search workers, the network clients) is stopped and joined, as the
// program's end does: left running, a writer could still be writing while exit destroys the
// statics it uses (a preferences write under way at exit crashed a widget test that had passed).
#include <gtest/gtest.h>

#include "base/sdk/core/thread_stop.h"

namespace {

class ThreadsStoppedAtTheEnd : public ::testing::Environment {
 public:
  void TearDown() override { ThreadStop::stopAll(); }
};

[[maybe_unused]] ::testing::Environment* const kThreadsStoppedAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new ThreadsStoppedAtTheEnd);

}  // namespace
