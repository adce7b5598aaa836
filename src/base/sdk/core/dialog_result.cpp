/*
 * Turns a dialog's closing action into its display name and into the index its callback receives.
 */
#include "base/sdk/core/dialog_result.h"

std::string toString(DialogAction action) {
  return action == DialogAction::ok ? "DialogAction.ok" : "DialogAction.cancel";
}

int dialogResultIndex(const std::optional<DialogResult>& result) {
  return result ? static_cast<int>(result->action()) : -1;
}
