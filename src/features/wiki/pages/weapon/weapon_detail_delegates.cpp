/*
 * Registers factories for three weapon-family detail delegates under their class names. Each
 * factory makes a new delegate every time it is called, and assignment replaces any factory
 * already stored under the same name.
 */
#include "features/wiki/pages/weapon/weapon_detail_delegates.h"

#include <memory>

#include "domain/gamedata/cache_startup.h"
#include "features/wiki/pages/weapon/horn_skill_detail_delegate.h"
#include "features/wiki/pages/weapon/rod_insects_detail_delegate.h"
#include "features/wiki/pages/weapon/weapons_detail_delegate.h"

void addWeaponDetailDelegates(CacheClassFactories& classes) {
  classes.detailDelegates["WeaponsDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<WeaponsDetailDelegate>();
  };
  classes.detailDelegates["HornSkillDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<HornSkillDetailDelegate>();
  };
  classes.detailDelegates["RodInsectsDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<RodInsectsDetailDelegate>();
  };
}
