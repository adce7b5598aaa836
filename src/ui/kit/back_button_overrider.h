// Claims the application's back action (Escape or the system back) for a callback while a view is
// visible.
//
// Claims form a stack: the newest visible claim owns the back action, unless the view of another
// claim is drawn over the whole of its view (a sub page over the tabs, a drawer or a dialog over
// the pages): a covered page that claims anew as it rebuilds stays behind what covers it. Each
// claim is removed by its own identity when its view is hidden or destroyed, so claims that end
// out of order never leave a callback into a view that is gone. The root's back handler asks
// `runTopClaim` first and runs its fallback when no view claims the action.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class BackButtonOverrider : public QWidget {
  Q_OBJECT

 public:
  // Answers true when the back action was handled.
  using Callback = std::function<bool()>;

  BackButtonOverrider(QWidget* child, Callback callback, QWidget* parent = nullptr);
  ~BackButtonOverrider() override;

  QWidget* child() const { return child_; }
  bool claims() const { return claimed_; }

  // Runs the top claim's callback and returns its answer; none when no view claims the action.
  static std::optional<bool> runTopClaim();
  static int claimCount();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // Visibility changes are applied on the next event-loop turn, after the frame that caused them,
  // so a view that is hidden and shown again within one turn keeps its place in the stack.
  void scheduleUpdate();
  void updateClaim();

  QWidget* child_;
  Callback callback_;
  bool claimed_ = false;
  bool updateQueued_ = false;
};
