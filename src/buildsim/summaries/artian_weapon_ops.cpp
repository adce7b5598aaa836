/*
 * Keeps one process-wide set of operations in a function-local static that install replaces. The
 * free functions call a member only when it is set, and otherwise answer "not artian" or return a
 * plain copy of the row.
 */
#include "buildsim/summaries/artian_weapon_ops.h"

#include <utility>

namespace {

ArtianWeaponOps& installedArtianOps() {
  static ArtianWeaponOps ops;
  return ops;
}

}  // namespace

void ArtianWeaponOps::install(ArtianWeaponOps ops) {
  installedArtianOps() = std::move(ops);
}

bool isArtianWeapon(std::int64_t weaponId) {
  const auto& ops = installedArtianOps();
  return ops.isArtianWeapon && ops.isArtianWeapon(weaponId);
}

std::shared_ptr<const DataTDRow> combineArtianDatarow(const std::vector<std::int64_t>& artianIds,
                                                      const DataTDRow& row) {
  const auto& ops = installedArtianOps();
  if (ops.combineArtianDatarow) return ops.combineArtianDatarow(artianIds, row);
  return std::make_shared<const DataTDRow>(row);
}
