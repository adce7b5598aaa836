/*
 * Connects the user data to the game-data cache's start-up. addUserDataStartup fills five hooks of
 * a CacheStartup with lambdas. CacheUserDataLinks answers the user data's calls back into the
 * cache: a talisman change rebuilds the cache's talisman index, and the decoration walk reads the
 * "accessorydata" table.
 */
#include "domain/gamedata/user_data_startup.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/user_data.h"

void CacheUserDataLinks::userTalismansChanged(const UserData& userData) {
  // The index follows the cache's user data only; an older one being reset must not clear it.
  if (&userData == Cache::ud.get()) Cache::rebuildUserTalismanRelations();
}

void CacheUserDataLinks::forEachDecoration(const DecorationVisitor& visit) const {
  for (const DataTDRow* row : Cache::getTableRows("accessorydata")) {
    // A row is skipped when its first value or its "_Rare" field is not an integer. The visitor
    // gets 18 minus "_Rare", so "_Rare" 12 reports 6.
    const auto* id = std::get_if<std::int64_t>(&row->values[0]);
    const TdValue* rare = row->getField("_Rare");
    const auto* rareValue = rare ? std::get_if<std::int64_t>(rare) : nullptr;
    if (id && rareValue) visit(*id, 18 - *rareValue);
  }
}

void addUserDataStartup(CacheStartup& startup) {
  startup.initSettings = [] { AppPersist::init(); };
  startup.newUserData = [] {
    auto ud = std::make_shared<UserData>(std::make_shared<CacheUserDataLinks>());
    ud->load();
    UserData::setCurrent(ud);
    return ud;
  };
  startup.neededSkills = [](const UserData& ud) { return ud.curSimCondition.getNeedSp(); };
  startup.talismans = [](const UserData& ud) { return ud.talismans; };
  startup.talismanSkillIds = [](const UserTalisman& t) {
    std::vector<std::int64_t> ids;
    for (const auto& s : t.skills) ids.push_back(s.skillId);
    return ids;
  };
}
