// Opens the weapon-tree dialog of a weapon type (the weapon detail page, the weapon lists'
// header buttons and the build's weapon picker use it).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace dialog_weapontree {

// What the dialog hands back: the action index (1 ok, 0 cancel, −1 closed without a result) and,
// after a pick, the weapon's id.
using WeaponTreeCallback = std::function<void(int action, std::optional<std::int64_t> weaponId)>;

// Shows the tree of `weaponType` (0-13) modally over `context` (none: the global context) with
// `current` marked, and passes what it closed with on to `callback`.
void showWeaponTree(int weaponType, WeaponTreeCallback callback, QWidget* context = nullptr,
                    std::optional<std::int64_t> current = std::nullopt);

}  // namespace dialog_weapontree
