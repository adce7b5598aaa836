// Stand-ins of the build card and its share dialog: a landscape card of the asked size with a
// frame, and a share dialog that only counts how often it was asked for.
#pragma once

#include <memory>

#include "ui/shell/view_registry.h"

QWidget* buildStubBuildCard(const BuildCardArgs& args, QWidget* parent);
void showStubDialogShare(std::shared_ptr<UserBuild> build, bool useMainWeapon);
