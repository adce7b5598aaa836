/*
 * Registers factories for the three weapon detail delegates in the detail-delegate map, keyed by
 * their class names. Each factory makes a new delegate per call, and a key already present is
 * overwritten.
 */
#include "wiki/pages/views/weapon/weapon_detail_delegates.h"

#include <memory>

#include "gamedata/cache_startup.h"
#include "wiki/pages/views/weapon/horn_skill_detail_delegate.h"
#include "wiki/pages/views/weapon/rod_insects_detail_delegate.h"
#include "wiki/pages/views/weapon/weapons_detail_delegate.h"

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
