// Plugs the choosers into the game-data cache's start-up: the constructor of every chooser class
// under its class name. The cache decides which key gets which class (one instance per key, so
// the two wanted-skill keys get one each) and runs `init` on each. Called once by the list pages'
// registration, before the first Cache::init.
#pragma once

struct CacheStartup;

void addChooseDelegates(CacheStartup& startup);
