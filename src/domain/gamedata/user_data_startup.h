// The user data's part of the game-data cache's start-up: step 1 registers the settings, step 3
// makes a new user data (loaded, and current for the debounced saves), and the cache reads the
// wanted skills and the talismans through these hooks.
#pragma once

#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/user_data_links.h"

// The user data's neighbours through the game-data cache: the skill index of the user's
// talismans and the decoration table "accessorydata". Texts are the default texts until the
// localisation lookup plugs in here.
class CacheUserDataLinks : public UserDataLinks {
 public:
  void userTalismansChanged(const UserData& userData) override;
  void forEachDecoration(const DecorationVisitor& visit) const override;
};

// Sets the settings, user-data and talisman hooks of `startup`; the others stay as they are.
void addUserDataStartup(CacheStartup& startup);
