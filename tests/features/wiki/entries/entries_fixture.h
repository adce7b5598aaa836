// The real wiki entries over small in-memory tables: the wiki blocks' fixture (application,
// palette, assets, preferences, tables served to the cache) with every entry class registered.
#pragma once

#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/local_texts.h"
#include "features/wiki/entries/data_entries.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_test_support.h"
#include "ui/kit/outlined_text.h"

// Weapon ids carry their type: (48 + type) × 2^20 is the first id of a type.
inline std::int64_t weaponId(int type, std::int64_t n) {
  return (std::int64_t{48 + type} << 20) + n;
}

class EntriesTest : public WikiTest {
 protected:
  void SetUp() override {
    WikiTest::SetUp();
    CacheClassFactories classes;
    addDataEntries(classes);
    Cache::registerEntries(classes);
  }

  std::shared_ptr<DataEntry> entry(std::string_view key) { return DataEntry::of(key); }
  DataTDRow& row(std::string_view table, std::int64_t id) { return Cache::getTableRowByID(table, id); }

  // Skills 12 and 40 with names.
  void addSkills() {
    data.add("skillcommondata", {{"id", "INT"}, {"_SkillIconType", "INT"}, {"_skillName", "STR"}},
             {{I(12), I(3), S("skill_12")}, {I(40), I(7), S("skill_40")}});
    texts.current("skill_12", "Attack Boost").current("skill_40", "Guard");
  }
  // One weapon of `type` in its table: id weaponId(type, n), rarity 18 − rare.
  void addWeapon(const char* table, int type, std::int64_t n, std::int64_t rare = 14) {
    data.add(table,
             {{"id", "INT"},
              {"weapon_type", "INT"},
              {"_Name", "STR"},
              {"_Rare", "INT"},
              {"_SlotLevel", "[]INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"}},
             {{I(weaponId(type, n)), I(type), S("weapon_name"), I(rare), L({3, 1, 0}), L({12, 0, 0, 0}),
               L({1, 0, 0, 0})}});
  }
  // Armour series 9 (rarity 5) with piece 30; piece 31 names series 99, which does not exist.
  void addArmour() {
    data.add("armorseriesdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(9), I(13)}});
    data.add("armordata",
             {{"id", "INT"},
              {"_Name", "STR"},
              {"_PartsType", "INT"},
              {"rel_series_id", "INT"},
              {"_SlotLevel", "[]INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"},
              {"_Defense", "INT"},
              {"_Resistance", "[]INT"}},
             {{I(30), S("armor_30"), I(1), I(9), L({2}), L({12, 0, 0, 40, 0, 0, 0}), L({1, 0, 0, 2, 0, 0, 0}),
               I(40), L({2, 0, 0, 0, 0})},
              {I(31), S("armor_31"), I(2), I(99), L({}), L({0, 0, 0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0, 0, 0}),
               I(10), L({0, 0, 0, 0, 0})}});
    link("armordata", {{"rel_series_id", "armorseriesdata"}});
  }

  // The first view of type T below `root` whose object name is `name`.
  template <class T>
  static T* named(const QWidget* root, const char* name) {
    return root->findChild<T*>(QLatin1String(name));
  }

  LocalTexts texts;
};
