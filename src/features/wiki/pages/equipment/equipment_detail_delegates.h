// Registers the equipment detail pages under their class names in the cache's factories:
// medals, title words, armour, armour series, talismans, decorations, skills, companion weapons
// and companion armour. Call it before `addGenericDetailDelegates`, which fills the names still
// without a page.
#pragma once

struct CacheClassFactories;

void addEquipmentDetailDelegates(CacheClassFactories& classes);
