// Every widget test of this executable runs with the one application object.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/qt_app.h"

namespace {

class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { testApp<QApplication>(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace
