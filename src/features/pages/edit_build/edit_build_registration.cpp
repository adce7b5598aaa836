/*
 * Fills two view-registry hooks: one makes the build editor page from its arguments and parent,
 * and the other opens the weapon-tree dialog.
 */
#include "features/pages/edit_build/edit_build_registration.h"

#include "features/pages/edit_build/page_sub_edit_build.h"
#include "ui/game/widgets/gear/dialog_weapontree.h"
#include "ui/shell/view_registry.h"

void registerEditBuildViews() {
  ViewRegistry::pageSubEditBuild = [](const PageSubEditBuildArgs& args, QWidget* parent) -> QWidget* {
    return new PageSubEditBuild(args, parent);
  };
  ViewRegistry::showWeaponTree =
      [](int weaponType, std::optional<std::int64_t> current,
         std::function<void(int action, std::optional<std::int64_t> weaponId)> done) {
        // Opens the dialog with no parent and passes the done callback before the current weapon.
        dialog_weapontree::showWeaponTree(weaponType, std::move(done), nullptr, current);
      };
}
