/*
 * Fills the cache's detailDelegates map with factories for the nine equipment delegates, keyed by
 * a class-name string. Each factory creates a new delegate per call and returns it as a shared
 * pointer to DetailDelegateBase. The string keys are the only link between the data's class names
 * and these types.
 */
#include "features/wiki/pages/equipment/equipment_detail_delegates.h"

#include <memory>

#include "domain/gamedata/cache_startup.h"
#include "features/wiki/pages/equipment/amulet_detail_delegate.h"
#include "features/wiki/pages/equipment/armor_detail_delegate.h"
#include "features/wiki/pages/equipment/armor_series_detail_delegate.h"
#include "features/wiki/pages/equipment/decor_detail_delegate.h"
#include "features/wiki/pages/equipment/medal_detail_delegate.h"
#include "features/wiki/pages/equipment/otomo_armor_detail_delegate.h"
#include "features/wiki/pages/equipment/otomo_weapon_detail_delegate.h"
#include "features/wiki/pages/equipment/skill_detail_delegate.h"
#include "features/wiki/pages/equipment/title_word_detail_delegate.h"

namespace {

// Assigning into the map replaces any factory already registered under the same name, so a later
// registration of that name wins.
template <class Delegate>
void add(CacheClassFactories& classes, const char* className) {
  classes.detailDelegates[className] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<Delegate>();
  };
}

}  // namespace

// Each key spells the delegate's own type name, so a table naming, say, "ArmorDetailDelegate" is
// routed to ArmorDetailDelegate.
void addEquipmentDetailDelegates(CacheClassFactories& classes) {
  add<MedalDetailDelegate>(classes, "MedalDetailDelegate");
  add<TitleWordDetailDelegate>(classes, "TitleWordDetailDelegate");
  add<ArmorDetailDelegate>(classes, "ArmorDetailDelegate");
  add<ArmorSeriesDetailDelegate>(classes, "ArmorSeriesDetailDelegate");
  add<AmuletDetailDelegate>(classes, "AmuletDetailDelegate");
  add<DecorDetailDelegate>(classes, "DecorDetailDelegate");
  add<SkillDetailDelegate>(classes, "SkillDetailDelegate");
  add<OtomoWeaponDetailDelegate>(classes, "OtomoWeaponDetailDelegate");
  add<OtomoArmorDetailDelegate>(classes, "OtomoArmorDetailDelegate");
}
