// Follows one change notifier of the user data in use. Each start of the game-data cache makes a
// new user data object; a page that outlives the old one moves to the new one's notifier at its
// next follow(), and keeps the object it follows alive meanwhile. Plain C++; the handler runs as
// the notifier delivers its events (on a later turn of the event loop than the change).
#pragma once

#include <functional>
#include <memory>

#include "base/flow/flow_state.h"

class UserData;

class UserDataFollower {
 public:
  using Pick = std::function<FlowState*(UserData&)>;

  UserDataFollower(Pick pick, std::function<void()> changed)
      : pick_(std::move(pick)), changed_(std::move(changed)) {}

  // Listens to the picked notifier of `current` unless it already does; none for null.
  void follow(const std::shared_ptr<UserData>& current);
  const std::shared_ptr<UserData>& followed() const { return followed_; }

 private:
  Pick pick_;
  std::function<void()> changed_;
  std::shared_ptr<UserData> followed_;
  FlowSubscription subscription_;
};
