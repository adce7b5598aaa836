// The wiki's nineteen entry classes, plugged into the game-data cache's start-up.
#pragma once

struct CacheClassFactories;

// Adds (or replaces) the constructor of every entry class under its class name
// ("DataEntryWeapon" …), so that each `Cache::init` registers a new instance under its key. The
// program and the snapshot tool call it before the first `Cache::init`.
void addDataEntries(CacheClassFactories& classes);
