/*
 * Subscribes anew only when the followed object changes, or when the last pick gave no notifier.
 */
#include "domain/pages/me/user_data_follower.h"

#include "domain/gamedata/user_data.h"

void UserDataFollower::follow(const std::shared_ptr<UserData>& current) {
  if (current == followed_ && (subscription_.active() || !current)) return;
  subscription_ = {};
  followed_ = current;
  if (!followed_) return;
  // A null pick leaves no subscription, so the next follow() of the same object tries again.
  if (FlowState* notifier = pick_(*followed_)) subscription_ = notifier->controller().listen(changed_);
}
