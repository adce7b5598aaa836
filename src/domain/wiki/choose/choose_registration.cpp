/*
 * Fills the start-up's list-delegate table with one factory per chooser class, keyed by the class
 * name written out as a string. The template keeps each entry to one line; a misspelt name would
 * register that chooser under a different key.
 */
#include "domain/wiki/choose/choose_registration.h"

#include <memory>

#include "domain/gamedata/cache_startup.h"
#include "domain/wiki/choose/artian_weapon_choose_delegate.h"
#include "domain/wiki/choose/build_amulet_choose_delegate.h"
#include "domain/wiki/choose/build_armor_choose_delegate.h"
#include "domain/wiki/choose/build_decor_choose_delegate.h"
#include "domain/wiki/choose/build_weapon_choose_delegate.h"
#include "domain/wiki/choose/my_decor_choose_delegate.h"
#include "domain/wiki/choose/simulator_exclude_amulet_choose_delegate.h"
#include "domain/wiki/choose/simulator_exclude_armor_choose_delegate.h"
#include "domain/wiki/choose/simulator_exclude_weapon_choose_delegate.h"
#include "domain/wiki/choose/simulator_lock_amulet_choose_delegate.h"
#include "domain/wiki/choose/simulator_lock_armor_choose_delegate.h"
#include "domain/wiki/choose/simulator_lock_weapon_choose_delegate.h"
#include "domain/wiki/choose/simulator_skill_choose_delegate.h"

namespace {

// Stores a factory under `name`; a second call with the same name replaces the first, since
// `operator[]` assignment overwrites the entry.
template <class D>
void addChooser(CacheStartup& startup, const char* name) {
  // The lambda captures nothing and builds a new `D` on each call, returned as the shared base
  // type, so each call gives a separate instance with default member values.
  startup.classes.listDelegates[name] = []() -> std::shared_ptr<ListDelegateBase> {
    return std::make_shared<D>();
  };
}

}  // namespace

// Adds thirteen choosers, each under a distinct name, so their order does not affect the table.
void addChooseDelegates(CacheStartup& startup) {
  addChooser<BuildArmorChooseDelegate>(startup, "BuildArmorChooseDelegate");
  addChooser<BuildWeaponChooseDelegate>(startup, "BuildWeaponChooseDelegate");
  addChooser<BuildDecorChooseDelegate>(startup, "BuildDecorChooseDelegate");
  addChooser<BuildAmuletChooseDelegate>(startup, "BuildAmuletChooseDelegate");
  addChooser<SimulatorLockWeaponChooseDelegate>(startup, "SimulatorLockWeaponChooseDelegate");
  addChooser<SimulatorExcludeWeaponChooseDelegate>(startup, "SimulatorExcludeWeaponChooseDelegate");
  addChooser<SimulatorSkillChooseDelegate>(startup, "SimulatorSkillChooseDelegate");
  addChooser<SimulatorLockArmorChooseDelegate>(startup, "SimulatorLockArmorChooseDelegate");
  addChooser<SimulatorExcludeArmorChooseDelegate>(startup, "SimulatorExcludeArmorChooseDelegate");
  addChooser<ArtianWeaponChooseDelegate>(startup, "ArtianWeaponChooseDelegate");
  addChooser<SimulatorExcludeAmuletChooseDelegate>(startup, "SimulatorExcludeAmuletChooseDelegate");
  addChooser<SimulatorLockAmuletChooseDelegate>(startup, "SimulatorLockAmuletChooseDelegate");
  addChooser<MyDecorChooseDelegate>(startup, "MyDecorChooseDelegate");
}
