#include "domain/wiki/choose/editing_build_ref.h"

#include "domain/gamedata/user_data.h"
#include "domain/wiki/choose/choose_targets.h"

void EditingBuildRef::take() {
  const UserData* ud = choose_targets::userData();
  build_ = ud ? ud->editingBuild : nullptr;
}

UserBuild* EditingBuildRef::live() const {
  const std::shared_ptr<UserBuild> build = build_.lock();
  const UserData* ud = choose_targets::userData();
  // Returns null when the weak reference has expired, when no user data exists, or when the editor
  // now edits a different build.
  if (!build || !ud || ud->editingBuild != build) return nullptr;
  return build.get();
}
