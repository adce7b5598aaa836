// Registers the weapon family's detail pages under their class names in the cache's factories:
// the weapons, the hunting-horn melody effects and the kinsects. Call it before
// `addGenericDetailDelegates`, which fills the names still without a page.
#pragma once

struct CacheClassFactories;

void addWeaponDetailDelegates(CacheClassFactories& classes);
