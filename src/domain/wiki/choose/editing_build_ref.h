// The build a build chooser writes into: the build being edited when the chooser opened, held
// weakly and used only while it is still the one being edited. A build the editor has closed (or
// replaced with another) is never written, and without one the chooser does nothing.
#pragma once

#include <memory>

class UserBuild;

class EditingBuildRef {
 public:
  // Takes the build being edited now (none when nothing is).
  void take();
  // The build while it is still the one being edited, else null.
  UserBuild* live() const;

 private:
  std::weak_ptr<UserBuild> build_;
};
