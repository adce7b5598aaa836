// What every dialog hands back when it closes: how it was closed and, for choosing and editing
// dialogs, what it produced.
#pragma once

#include <any>
#include <optional>
#include <string>

enum class DialogAction { cancel = 0, ok = 1 };

// "DialogAction.cancel" / "DialogAction.ok".
std::string toString(DialogAction action);

class DialogResult {
 public:
  explicit DialogResult(DialogAction action, std::any data = {}) : data_(std::move(data)), action_(action) {}

  // The chosen item, the edited text, a build...; empty for plain confirmations.
  const std::any& data() const { return data_; }
  DialogAction action() const { return action_; }

 private:
  std::any data_;
  DialogAction action_;
};

// The index a dialog's callback receives: the action's index (ok 1, cancel 0), or -1 when the
// dialog was dismissed without a result (tap outside, back key). Callers compare it with 1.
int dialogResultIndex(const std::optional<DialogResult>& result);
