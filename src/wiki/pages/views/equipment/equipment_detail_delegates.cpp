/*
 * Fills the detail-delegate factory map with one entry per equipment delegate class, keyed by its
 * class name as a string. Each entry is a lambda that makes a new delegate every time it is
 * called, so two lookups by the same name never share an instance.
 */
#include "wiki/pages/views/equipment/equipment_detail_delegates.h"

#include <memory>

#include "gamedata/cache_startup.h"
#include "wiki/pages/views/equipment/amulet_detail_delegate.h"
#include "wiki/pages/views/equipment/armor_detail_delegate.h"
#include "wiki/pages/views/equipment/armor_series_detail_delegate.h"
#include "wiki/pages/views/equipment/decor_detail_delegate.h"
#include "wiki/pages/views/equipment/medal_detail_delegate.h"
#include "wiki/pages/views/equipment/otomo_armor_detail_delegate.h"
#include "wiki/pages/views/equipment/otomo_weapon_detail_delegate.h"
#include "wiki/pages/views/equipment/skill_detail_delegate.h"
#include "wiki/pages/views/equipment/title_word_detail_delegate.h"

namespace {

// Stores a factory for Delegate under className; operator[] assigns, so an entry already under
// that name is replaced.
template <class Delegate>
void add(CacheClassFactories& classes, const char* className) {
  classes.detailDelegates[className] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<Delegate>();
  };
}

}  // namespace

// Nine registrations; the string keys are what callers look up, so renaming a class alone leaves
// its key unchanged.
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
