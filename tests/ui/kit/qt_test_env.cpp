// Every widget test of this executable runs with the one application object. After the last test,
// every thread the tests started (the background writers of the stored files among them) is
// stopped and joined, as the program's end does: left running, a writer could still be writing
// while exit destroys the statics it uses.
#include <gtest/gtest.h>

#include <QApplication>

#include "base/sdk/core/thread_stop.h"
#include "support/qt_app.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { testApp<QApplication>(); }
  void TearDown() override { ThreadStop::stopAll(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
