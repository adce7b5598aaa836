// Plugs the list delegates into the game-data cache's start-up: the constructor of every wiki list
// delegate under its class name, the general list's (which hands out a ready, initialised
// delegate, so every caller of Cache::getListDelegate gets one), and the emptying of the keyword
// search's text cache at every cache start. The program and the tools call it once, before the
// first Cache::init.
#pragma once

struct CacheStartup;

void addListDelegates(CacheStartup& startup);
