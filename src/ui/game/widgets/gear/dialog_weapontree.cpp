/*
 * Shows the weapon-tree dialog and passes on its action, along with the weapon id whenever the
 * result's data holds an int64.
 */
#include "ui/game/widgets/gear/dialog_weapontree.h"

#include <any>

#include "ui/game/widgets/gear/shared_dialog_weapon_tree.h"
#include "ui/shell/app_op.h"

namespace dialog_weapontree {

void showWeaponTree(int weaponType, WeaponTreeCallback callback, QWidget* context,
                    std::optional<std::int64_t> current) {
  AppOp::showDialogWidget(
      new SharedDialogWeaponTree(weaponType, current),
      [callback = std::move(callback)](int action, std::any data) {
        if (!callback) return;
        const auto* id = std::any_cast<std::int64_t>(&data);
        // A result without an int64 in its data, such as a cancel, gives an empty id.
        callback(action, id ? std::optional<std::int64_t>(*id) : std::nullopt);
      },
      context);
}

}  // namespace dialog_weapontree
