// Hand-written queries: values no editor produces keep no row, say so once in the log, and never
// read outside a list.
#include <gtest/gtest.h>

#include <functional>

#include "base/sdk/core/logger.h"
#include "domain/filters/equipment_filters.h"
#include "domain/filters/filter_fixture.h"
#include "domain/filters/item_filters.h"
#include "domain/filters/weapon_special_filters.h"
#include "domain/filters/weapon_stat_filters.h"
#include "domain/filters/weapon_type_filters.h"
#include "domain/gamedata/user_talisman.h"

namespace {

// One hand-written query: its text, a factory for a fresh filter, the table it runs on, and the
// ids and warning count it must produce.
struct Case {
  const char* query;
  std::function<std::shared_ptr<Filter>()> make;
  const char* table;
  Ids ids;       // what the filter keeps
  int warnings;  // log lines written by the apply
};

class MalformedFilterValues : public ::testing::Test {
 protected:
  MalformedFilterValues() {
    tables.add("armordata", {{"id", "INT"}, {"_SlotLevel", "[]INT"}}, {{I(1), L({1, 0, 0})}});
    tables.add("longsword",
               {{"id", "INT"},
                {"weapon_type", "INT"},
                {"_Attack", "INT"},
                {"_Critical", "INT"},
                {"_SharpnessValList", "[]INT"},
                {"_TakumiValList", "[]INT"}},
               {{I(1), I(0), I(100), I(0), L({50, 50, 50, 50, 30, 0, 0}), L({10, 20, 20, 0})}});
    tables.add("itemdata", {{"id", "INT"}, {"_TextType", "INT"}}, {{I(1), I(1)}});
    tables.add("gunlance",
               {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp07ShellType", "INT"}, {"wp07_shell_lv", "INT"}},
               {{I(1), I(7), I(203273856), I(1)}});
    tables.add("slashaxe",
               {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp08BinType", "INT"}, {"_Wp08BinValue", "INT"}},
               {{I(1), I(8), I(0), I(0)}});
    tables.add("bow", {{"id", "INT"}, {"weapon_type", "INT"}, {"_isLoadingBin", "[]INT"}},
               {{I(1), I(13), L({1, 1, 1, 1, 1, 1, 1, 1})}});
    tables.add("heavybowgun", {{"id", "INT"}, {"weapon_type", "INT"}, {"weapon_special", "[]INT"}},
               {{I(1), I(12), L({0, 0, 0, 0, -1, -1})}});
    tables.add("lightbowgun", {{"id", "INT"}, {"weapon_type", "INT"}}, {{I(1), I(11)}});
    tables.add("hornskills", {{"id", "INT"}}, {{I(5)}});
    tables.add("whistle", {{"id", "INT"}, {"weapon_type", "INT"}, {"weapon_special", "[]INT"}},
               {{I(1), I(5), L({0, 4, 0, 0})}});
    // Only WARNING records are counted, so other log output during an apply leaves the expected
    // counts alone.
    subscription = Logger::listen([this](const LogRecord& record) {
      if (record.level == LogLevel::WARNING) ++warnings;
    });
  }

  GameTables tables;
  int warnings = 0;
  LogSubscription subscription;
};

TEST_F(MalformedFilterValues, KeepNothingAndSaySoOnce) {
  const auto slots = [] { return std::shared_ptr<Filter>(SlotsFilter::armor()); };
  const auto attack = [] { return std::shared_ptr<Filter>(std::make_shared<WeaponAttackFilter>()); };
  const auto bgammo = [] { return std::shared_ptr<Filter>(std::make_shared<BowgunAmmoTypeFilter>()); };
  // The slot cases give a comparison index past the known ones, and a list with no levels at all.
  // The attack cases give comparison 7, threshold 99 past the 37 thresholds, and a negative
  // threshold. The affinity case lacks its threshold, and item type 99 lies past the 13 types.
  const Case cases[] = {
      {"9,0,0,0", slots, "armordata", {}, 1},
      {"1", slots, "armordata", {}, 1},
      {"7,3", attack, "longsword", {}, 1},
      {"2,99", attack, "longsword", {}, 1},
      {"2,-1", attack, "longsword", {}, 1},
      {"2", [] { return std::make_shared<WeaponAffinityFilter>(); }, "longsword", {}, 1},
      {"2,0,9", [] { return std::make_shared<WeaponSharpnessFilter>(); }, "longsword", {}, 1},
      {"99", [] { return std::make_shared<ItemTypeFilter>(); }, "itemdata", {}, 1},
      {"5", [] { return std::make_shared<WeaponGunlanceTypeFilter>(); }, "gunlance", {}, 1},
      {"-1", [] { return std::make_shared<WeaponSlashAxePhialFilter>(); }, "slashaxe", {}, 1},
      {"8", [] { return std::make_shared<WeaponBowAmmoTypeFilter>(); }, "bow", {}, 1},
      // A type far past the masks is simply not loadable: no row, nothing malformed to report.
      {"0,0,0,0,200", bgammo, "heavybowgun", {}, 0},
      {"0,0,0,0,-3", bgammo, "heavybowgun", {}, 1},
      {"0,0", bgammo, "heavybowgun", {}, 1},
      {"0,0,0,0,9223372036854775807", bgammo, "heavybowgun", {}, 0},
      // A row without the packed column fails a chosen type and passes when none is chosen.
      {"0,0,0,0,2", bgammo, "lightbowgun", {}, 0},
      {"0,0,0,0", bgammo, "lightbowgun", {1}, 0},
      {"9999", [] { return std::make_shared<WeaponHornSkillFilter>(); }, "whistle", {}, 1},
      {"-1", [] { return std::make_shared<WeaponHornSkillFilter>(); }, "whistle", {}, 1},
      {"0", [] { return std::make_shared<WeaponHornSkillFilter>(); }, "whistle", {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.query) + " on " + c.table);
    // Each case builds its own filter, so values or state from one case cannot reach the next.
    std::shared_ptr<Filter> filter = c.make();
    filter->values = Filter::parseValues(c.query);
    // The filter is switched on despite bad values; the apply still runs and the log line is what
    // reports the problem.
    filter->checkFilter(true);
    // The counter is reset just before the apply so it counts that apply's lines alone.
    warnings = 0;
    // Every table named in the cases was added above, so the result of find is dereferenced
    // without a check.
    EXPECT_EQ(idsOf(filter->apply(rowsOf(*tables.find(c.table)), nullptr)), c.ids);
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST_F(MalformedFilterValues, RowsThatBreakAnAccessorAreDroppedWithOneLine) {
  // Three armour pieces without a series row: the rarity accessor reports each; one line in all.
  DataTD& armor = tables.add("armordata", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(3)}});
  addRelation(armor, "armorseriesdata");
  auto rarity = RarityFilter::armor();
  // Each of the three rows has an empty series list, so none is kept, yet the count is one line
  // rather than three.
  EXPECT_EQ(kept(*rarity, {0}, rowsOf(armor)), (Ids{}));
  EXPECT_EQ(warnings, 1);
  // A saved talisman handed to a table-row accessor is dropped the same way.
  UserTalisman talisman;
  // Reset so the count covers only the talisman apply.
  warnings = 0;
  EXPECT_EQ(kept(*rarity, {0}, {EntryRow(talisman)}), (Ids{}));
  EXPECT_EQ(warnings, 1);
}

}  // namespace
