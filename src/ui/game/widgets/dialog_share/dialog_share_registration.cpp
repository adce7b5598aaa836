/*
 * Swaps the registry's share-dialog entry for the real dialog, after registering the build card
 * views it shows.
 */
#include "ui/game/widgets/dialog_share/dialog_share_registration.h"

#include "ui/game/widgets/build_card/build_card_registration.h"
#include "ui/game/widgets/dialog_share/dialog_share.h"
#include "ui/shell/view_registry.h"

void registerShareDialog() {
  registerBuildCardViews();
  ViewRegistry::showDialogShare = [](std::shared_ptr<UserBuild> build, bool useMainWeapon) {
    dialog_share::showDialogShare(std::move(build), nullptr, useMainWeapon);
  };
}
