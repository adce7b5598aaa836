/*
 * Checks that dialogResultIndex maps an ok result to 1, a cancel result to 0 and no result at all
 * to -1. It also checks that a result can carry data and that each action prints as its qualified
 * name.
 */
#include "base/sdk/core/dialog_result.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogResult, IndexOfOkCancelAndDismissed) {
  const std::optional<DialogResult> ok = DialogResult(DialogAction::ok);
  EXPECT_EQ(dialogResultIndex(ok), 1);
  // A result built from the action alone carries no data.
  EXPECT_FALSE(ok->data().has_value());
  EXPECT_EQ(dialogResultIndex(DialogResult(DialogAction::cancel)), 0);
  EXPECT_EQ(dialogResultIndex(std::nullopt), -1);
}

TEST(DialogResult, CarriesDataAndNamesItsAction) {
  const DialogResult chosen(DialogAction::ok, std::string("build code"));
  EXPECT_EQ(std::any_cast<std::string>(chosen.data()), "build code");
  EXPECT_EQ(toString(DialogAction::ok), "DialogAction.ok");
  EXPECT_EQ(toString(DialogAction::cancel), "DialogAction.cancel");
}

}  // namespace
