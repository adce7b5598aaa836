// The fifteen wiki list delegates over the generated default data set: titles, filters, orders,
// groups and header texts, checked against orders worked out here from the tables themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "base/flow/flow_dispatcher.h"
#include "base/sdk/formats/data_td_row.h"
#include "default_data_set.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/weapon_type.h"
#include "domain/wiki/lists/delegates/amulets_list_delegate.h"
#include "domain/wiki/lists/delegates/armor_series_list_delegate.h"
#include "domain/wiki/lists/delegates/armors_list_delegate.h"
#include "domain/wiki/lists/delegates/decors_list_delegate.h"
#include "domain/wiki/lists/delegates/items_list_delegate.h"
#include "domain/wiki/lists/delegates/medal_list_delegate.h"
#include "domain/wiki/lists/delegates/monsters_list_delegate.h"
#include "domain/wiki/lists/delegates/npc_mission_list_delegate.h"
#include "domain/wiki/lists/delegates/otomo_armor_list_delegate.h"
#include "domain/wiki/lists/delegates/otomo_weapon_list_delegate.h"
#include "domain/wiki/lists/delegates/quest_list_delegate.h"
#include "domain/wiki/lists/delegates/rod_insects_list_delegate.h"
#include "domain/wiki/lists/delegates/skills_list_delegate.h"
#include "domain/wiki/lists/delegates/title_word_list_delegate.h"
#include "domain/wiki/lists/delegates/weapons_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "list_tables.h"
#include "row_id.h"

namespace {

// The integer in a column, 0 when there is none: an independent read for the expected orders.
std::int64_t cell(const DataTDRow& row, const char* column) {
  // getField gives null for a missing column. A missing column, or a cell that holds a string or a
  // list, both read as 0. For a table without "_Index", indexDescending therefore reduces to id
  // order.
  const TdValue* v = row.getField(column);
  return v && std::holds_alternative<std::int64_t>(*v) ? std::get<std::int64_t>(*v) : 0;
}
using Key = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

// One delegate's expectations: the Cache table it opens, how to build it, its title key and
// default, and its filter keys in vector order.
struct ListCase {
  const char* table;
  // A fresh delegate per call, so no case or test shares delegate state.
  std::function<std::shared_ptr<ListDelegate>()> make;
  const char* titleKey;
  const char* titleDefault;
  std::vector<std::string> filterKeys;
  // The order the list must show: a key per row, smaller first.
  std::function<Key(const DataTDRow&)> order;
  // The group key of a row; none for an ungrouped list.
  std::function<std::int64_t(const DataTDRow&)> group;
  // Every case keeps 260 except quests, which set 280.
  double cellWidth = 260;
};

// Wraps make_shared<D> in a std::function that returns the base pointer, so all fifteen kinds fit
// one vector.
template <class D>
std::function<std::shared_ptr<ListDelegate>()> maker() {
  return [] { return std::make_shared<D>(); };
}

// Negating "_Index" makes larger values sort first under the tuple's <. For example, _Index 9 and
// 5 give keys -9 and -5, so 9 comes first; the id breaks ties.
Key indexDescending(const DataTDRow& r) {
  return {-cell(r, "_Index"), idOf(r), 0, 0};
}
// The ascending variant, used by the medal and title-word lists.
Key indexAscending(const DataTDRow& r) {
  return {cell(r, "_Index"), idOf(r), 0, 0};
}
// Returns the position of key in order, or -1 when it is absent, so unlisted values sort before
// every listed one. With {3, 0, 1, 2}: 3 → 0, 2 → 3, 7 → -1.
std::int64_t place(std::initializer_list<std::int64_t> order, std::int64_t key) {
  const auto it = std::find(order.begin(), order.end(), key);
  return it == order.end() ? -1 : it - order.begin();
}

// A function-local static built on the first call. Only the make functions run again, once per
// test loop.
const std::vector<ListCase>& cases() {
  static const std::vector<ListCase> all = {
      {"skillcommondata",
       maker<SkillsListDelegate>(),
       "loc_qyrn_skills_list",
       "技能一览",
       {"my_stars", "skillType", "skillSlots", "mixedDecorSkill"},
       [](const DataTDRow& r) {
         // Categories in the order 3, 0, 1, 2, then id. The group key below is the raw category,
         // so group codes follow that same order.
         return Key{place({3, 0, 1, 2}, cell(r, "_skillCategory")), idOf(r), 0, 0};
       },
       [](const DataTDRow& r) { return cell(r, "_skillCategory"); }},
      {"armordata",
       maker<ArmorsListDelegate>(),
       "loc_qyrn_armors_list",
       "防具一览",
       {"slots", "part", "rare", "skillNum"},
       indexDescending,
       nullptr},
      {"armorseriesdata",
       maker<ArmorSeriesListDelegate>(),
       "loc_qyrn_armor_series",
       "防具系列",
       {"rare", "my_stars"},
       indexDescending,
       nullptr},
      {"amuletdata",
       maker<AmuletsListDelegate>(),
       "loc_qyrn_amulets_list",
       "护石一览",
       {"my_stars", "rare"},
       indexDescending,
       nullptr},
      {"accessorydata",
       maker<DecorsListDelegate>(),
       "loc_qyrn_decors_list",
       "装饰品一览",
       {"my_stars", "rare", "decor_type", "decorslot"},
       [](const DataTDRow& r) {
         // Decoration slot level 4 down to 1, then "_Index" descending, then id. Rows are grouped
         // by the raw slot level.
         return Key{place({4, 3, 2, 1}, cell(r, "_SlotLevelAcc")), -cell(r, "_Index"), idOf(r), 0};
       },
       [](const DataTDRow& r) { return cell(r, "_SlotLevelAcc"); }},
      {"itemdata",
       maker<ItemsListDelegate>(),
       "loc_qyrn_items_list",
       "道具一览",
       {"my_stars", "itemtype", "itemmix", "rare"},
       [](const DataTDRow& r) {
         // Sort key and group code are both "_TextType" minus 1, so a row with _TextType 1 lands
         // in group 0.
         return Key{cell(r, "_TextType") - 1, idOf(r), 0, 0};
       },
       [](const DataTDRow& r) { return cell(r, "_TextType") - 1; }},
      {"activities",
       maker<NpcMissionListDelegate>(),
       "loc_qyrn_missions",
       "使命",
       {"my_stars", "mission_source"},
       [](const DataTDRow& r) {
         // A child chapter of -1 is mapped to 999, so missions without a child chapter sort after
         // their numbered siblings in the same parent chapter.
         const std::int64_t child = cell(r, "_ChildChapterId");
         // The id is the last tie-breaker, after side flag, parent chapter and child chapter.
         return Key{cell(r, "_IsSideMission"), cell(r, "_ParentChapterId"), child == -1 ? 999 : child,
                    idOf(r)};
       },
       [](const DataTDRow& r) { return cell(r, "_IsSideMission"); }},
      {"monsters",
       maker<MonstersListDelegate>(),
       "loc_qyrn_monsters",
       "怪物",
       {"my_stars", "dlc", "size", "race"},
       [](const DataTDRow& r) {
         // Reads column 1 by position, whatever its name; a non-integer there counts as 0. Size
         // comes from the id, and that column orders rows within a size.
         const auto* second = std::get_if<std::int64_t>(&r.values[1]);
         return Key{MonsterRow::monsterSizeOfId(idOf(r)), second ? *second : 0, 0, 0};
       },
       [](const DataTDRow& r) { return MonsterRow::monsterSizeOfId(idOf(r)); }},
      {"quests",
       maker<QuestListDelegate>(),
       "loc_qyrn_quests",
       "任务",
       {"my_stars", "quest_source"},
       [](const DataTDRow& r) {
         // Quest source first, then id. Groups are the source codes, and this list is the only one
         // 280 wide.
         return Key{cell(r, "_QuestSource"), idOf(r), 0, 0};
       },
       [](const DataTDRow& r) { return cell(r, "_QuestSource"); },
       280},
      {"medaldata",
       maker<MedalListDelegate>(),
       "loc_qyrn_medals",
       "勋章",
       {"my_stars"},
       indexAscending,
       nullptr},
      {"title_worddata",
       maker<TitleWordListDelegate>(),
       "loc_qyrn_title_words",
       "称号",
       {"my_stars"},
       indexAscending,
       nullptr},
      {"otomoweapondata",
       maker<OtomoWeaponListDelegate>(),
       "loc_qyrn_otomo_weapons",
       "Tobbi武器",
       {"my_stars", "rare"},
       indexDescending,
       nullptr},
      {"otomoarmordata",
       maker<OtomoArmorListDelegate>(),
       "loc_qyrn_otomo_armors",
       "Tobbi防具",
       {"my_stars", "rare"},
       indexDescending,
       nullptr},
      {"rodinsectdata",
       maker<RodInsectsListDelegate>(),
       "RefEquipment_0001_010_0",
       "猎虫",
       {"my_stars"},
       indexDescending,
       nullptr},
  };
  return all;
}

// The keys in the delegate's filter vector order, so the comparison checks both the set and the
// order.
std::vector<std::string> filterKeys(const ListDelegate& list) {
  std::vector<std::string> keys;
  for (const auto& f : list.filters) keys.emplace_back(f->filterKey());
  return keys;
}

// Follows the same steps as the core test's opener: init, parseType, parseDelegateParams,
// parseFilterParams, and applyFilters last so the rows reflect the query. It returns the same
// pointer, so an existing delegate can be reopened with another sub type.
std::shared_ptr<ListDelegate> open(std::shared_ptr<ListDelegate> list, const std::string& table,
                                   std::optional<std::string> sub = std::nullopt,
                                   const ListQuery& query = {}) {
  list->init();
  list->parseType(table, std::move(sub));
  list->parseDelegateParams(query);
  list->parseFilterParams(query);
  list->applyFilters();
  return list;
}

class WikiListDelegates : public ::testing::Test {
 protected:
  // Every test here reads the generated default data set through Cache.
  void SetUp() override { REQUIRE_DEFAULT_DATA_SET(); }
  ManualFlowQueue flow;
};

TEST_F(WikiListDelegates, EachListShowsItsTableInItsOrderAndGroups) {
  // SCOPED_TRACE puts the table name on any failure inside the loop, since all cases share one
  // test.
  for (const ListCase& c : cases()) {
    SCOPED_TRACE(c.table);
    auto list = open(c.make(), c.table);
    EXPECT_EQ(list->title(), Local::tr(c.titleKey, {.def = c.titleDefault}));
    EXPECT_EQ(filterKeys(*list), c.filterKeys);
    // Every one of the fifteen cases reports delegate type 0.
    EXPECT_EQ(list->delegateType(), 0);
    EXPECT_EQ(list->cellWidth(), c.cellWidth);
    // Every row, in the list's order (ties keep the table order).
    std::vector<const DataTDRow*> expected(Cache::getTableRows(c.table).begin(),
                                           Cache::getTableRows(c.table).end());
    // An empty table would make the order and group checks pass vacuously.
    ASSERT_FALSE(expected.empty());
    // stable_sort leaves rows with equal keys in table order, which is the order the list must
    // show for ties.
    std::stable_sort(expected.begin(), expected.end(),
                     [&](const DataTDRow* a, const DataTDRow* b) { return c.order(*a) < c.order(*b); });
    Ids expectedIds;
    for (const DataTDRow* r : expected) expectedIds.push_back(idOf(*r));
    EXPECT_EQ(idsOf(list->rows), expectedIds);
    // Groups: the runs of the group key over that order.
    if (c.group) {
      ASSERT_TRUE(list->groups);
      // Rebuilds the runs the way countGroupRuns is expected to: a new run whenever the key
      // differs from the previous row's. Keys 3, 3, 0, 3 give {3,2}, {0,1}, {3,1}, so a code can
      // appear in two runs.
      ListGroups runs;
      for (const DataTDRow* r : expected) {
        const std::int64_t key = c.group(*r);
        if (runs.empty() || runs.back().first != key) runs.emplace_back(key, 0);
        ++runs.back().second;
      }
      EXPECT_EQ(*list->groups, runs);
    } else {
      // An ungrouped list has no groups value at all, not an empty one.
      EXPECT_FALSE(list->groups);
    }
    // Every list but the armour list has the star button.
    EXPECT_EQ(list->starFilter() != nullptr, std::string(c.table) != "armordata");
  }
}

TEST_F(WikiListDelegates, GroupHeadersNameTheirGroups) {
  auto quests = open(std::make_shared<QuestListDelegate>(), "quests");
  // Quest code 9 has no named source, so its header is "UNKQUEST-" followed by the code.
  EXPECT_EQ(quests->groupTitle(9), "UNKQUEST-9");
  EXPECT_EQ(quests->groupTitle(1), Local::tr("RefQuest_0009_000", {.def = "关键任务"}));
  auto monsters = open(std::make_shared<MonstersListDelegate>(), "monsters");
  // Monster group 3 is titled with the species text key ending in 2, not 3.
  EXPECT_EQ(monsters->groupTitle(3), Local::tr("EnemySpeciesName_2", {.def = "鱼类"}));
  auto missions = open(std::make_shared<NpcMissionListDelegate>(), "activities");
  EXPECT_EQ(missions->groupTitle(0), Local::tr("loc_qyrn_main_mission", {.def = "主要使命"}));
  EXPECT_EQ(missions->groupTitle(1), Local::tr("loc_qyrn_side_mission", {.def = "次要使命"}));
  auto items = open(std::make_shared<ItemsListDelegate>(), "itemdata");
  // Item group codes go straight to the item type names.
  EXPECT_EQ(items->groupTitle(3), Local::getItemType(3));
}

TEST_F(WikiListDelegates, MonsterSizePresetShowsOnlyThatGroup) {
  // The "size" query value 3 is applied as a filter preset, so only rows whose id-derived size is
  // 3 remain.
  auto monsters = open(std::make_shared<MonstersListDelegate>(), "monsters", std::nullopt, {{"size", "3"}});
  ASSERT_TRUE(monsters->groups);
  ASSERT_FALSE(monsters->rows.empty()) << "the default set has fish";
  // With one size left, the runs collapse to a single group coded 3.
  ASSERT_EQ(monsters->groups->size(), 1U);
  EXPECT_EQ(monsters->groups->front().first, 3);
  for (const EntryRow& row : monsters->rows) EXPECT_EQ(MonsterRow::monsterSizeOfId(row.id()), 3);
}

TEST_F(WikiListDelegates, AMissionWithoutChildChapterFollowsItsSiblings) {
  auto missions = open(std::make_shared<NpcMissionListDelegate>(), "activities");
  bool seen = false;
  // Writing i + 1 < size, rather than i < size - 1, keeps an empty list from wrapping the unsigned
  // bound.
  for (std::size_t i = 0; i + 1 < missions->rows.size(); ++i) {
    const DataTDRow& a = missions->rows[i].table();
    const DataTDRow& b = missions->rows[i + 1].table();
    // Only neighbours with the same side flag and parent chapter are compared; a chapter boundary
    // may legitimately follow a -1.
    if (cell(a, "_IsSideMission") != cell(b, "_IsSideMission") ||
        cell(a, "_ParentChapterId") != cell(b, "_ParentChapterId"))
      continue;
    // Within a chapter, no numbered child chapter comes after a −1.
    if (cell(a, "_ChildChapterId") == -1) {
      EXPECT_EQ(cell(b, "_ChildChapterId"), -1) << idOf(a);
    }
    // seen is only set by a -1 that follows a sibling in the same chapter, because pairs across
    // chapters were skipped above.
    seen = seen || cell(b, "_ChildChapterId") == -1;
  }
  EXPECT_TRUE(seen) << "the default set has a mission without a child chapter";
}

TEST_F(WikiListDelegates, SearchTextsFollowTheirLists) {
  // Clears the shared search texts so processor builds each text from the current rows.
  KeywordFilter::cachedSearchStrings().clear();
  const DataTDRow& item = *Cache::getTableRows("itemdata").back();
  auto items = open(std::make_shared<ItemsListDelegate>(), "itemdata");
  // An item's search text is its searchable name followed by its id digits.
  EXPECT_EQ(items->processor(item, *items),
            Local::getSearchableName(idOf(item), &Local::getItemName) + std::to_string(idOf(item)));
  const DataTDRow& monster = *Cache::getTableRows("monsters").front();
  auto monsters = open(std::make_shared<MonstersListDelegate>(), "monsters");
  // A monster's text is its name, its id digits, then its alias text.
  EXPECT_EQ(
      monsters->processor(monster, *monsters),
      Local::getSearchableName(idOf(monster), static_cast<Local::NameFunction>(&Local::getMonsterName)) +
          std::to_string(idOf(monster)) + Local::getMonsterNameAlias(idOf(monster)));
  // Medals: name and description, no id.
  const DataTDRow& medal = *Cache::getTableRows("medaldata").front();
  auto medals = open(std::make_shared<MedalListDelegate>(), "medaldata");
  // A medal's text joins name and description, with no id.
  EXPECT_EQ(medals->processor(medal, *medals),
            Local::getSearchableName(idOf(medal), &Local::getMedalName) +
                Local::getSearchableName(idOf(medal), &Local::getMedalInfo));
  // Typing an item's id finds it.
  items->applyKeywordFilter(std::to_string(idOf(item)));
  EXPECT_NE(std::find(idsOf(items->rows).begin(), idsOf(items->rows).end(), idOf(item)),
            idsOf(items->rows).end());
}

TEST_F(WikiListDelegates, WeaponTypeSwitchChangesTitleFiltersAndRows) {
  // Opened with the sub type "longsword", which is weapon type 0.
  auto weapons = std::static_pointer_cast<WeaponsListDelegate>(
      open(std::make_shared<WeaponsListDelegate>(), "weapons", std::string("longsword")));
  EXPECT_EQ(weapons->title(), Local::getWeaponTypeName(0));
  EXPECT_EQ(weapons->delegateType(), 0);
  EXPECT_EQ(weapons->cellWidth(), 240);
  EXPECT_EQ(weapons->rows.size(), Cache::getTableRows("longsword").size());
  // The weapon list's header buttons in display order, starting with a spacer.
  const auto buttons = weapons->headerButtons();
  EXPECT_EQ(buttons, (std::vector<ListHeaderButton>{ListHeaderButton::spacer, ListHeaderButton::weaponType,
                                                    ListHeaderButton::weaponTree, ListHeaderButton::filter,
                                                    ListHeaderButton::star}));
  // A shared filter set on long swords stays set on heavy bowguns, which have no element filter.
  weapons->filters[2]->filterOn = true;  // rare
  std::vector<std::string> longsword = filterKeys(*weapons);
  int changed = 0;
  // switchWeaponType reports through onChanged. The callback reapplies filters so the rows follow
  // the new type.
  weapons->onChanged = [&](ListDelegate& d) {
    ++changed;
    d.applyFilters();
  };
  weapons->switchWeaponType(weaponTypeIndex(WeaponType::heavybowgun));
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(weapons->subTypeName, "heavybowgun");
  EXPECT_EQ(weapons->title(), Local::getWeaponTypeName(12));
  // The chosen type index, 12 for heavy bowguns, is stored under "wiki_list_weapon_type".
  EXPECT_EQ(AppPersist::readInt("wiki_list_weapon_type"), 12);
  // The rarity flag carries over even though the filter set changed: long swords have exactly one
  // "element" filter, heavy bowguns none.
  EXPECT_TRUE(weapons->filters[2]->filterOn);
  EXPECT_EQ(std::count(longsword.begin(), longsword.end(), "element"), 1);
  const auto heavy = filterKeys(*weapons);
  EXPECT_EQ(std::count(heavy.begin(), heavy.end(), "element"), 0);
  // Each remaining row's id maps to type 12.
  for (const EntryRow& row : weapons->rows) EXPECT_EQ(weaponTypeIndexOfId(row.id()), 12);
  // −1 (nothing chosen) changes nothing.
  weapons->switchWeaponType(-1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(weapons->subTypeName, "heavybowgun");
  // A name outside the fourteen types: long sword filters, no rows.
  open(weapons, "weapons", std::string("xyz"));
  EXPECT_EQ(weapons->subType(), 0);
  EXPECT_TRUE(weapons->rows.empty());
  // The wiki list opens a weapon picked in the tree.
  open(weapons, "weapons", std::string("longsword"));
  const std::int64_t first = weapons->rows.front().id();
  // Picking a weapon in the tree returns its detail address with the id and also moves the
  // highlight to it.
  EXPECT_EQ(weapons->weaponTreeChosen(first), "app://enddrawer/detail/weapons?id=" + std::to_string(first));
  EXPECT_EQ(weapons->highlight, first);
}

TEST_F(WikiListDelegates, ArmourSeriesDataIsInItsGameOrder) {
  ArmorSeriesListDelegate series;
  series.init();
  series.parseType("armorseriesdata", std::nullopt);
  // data() is read straight after parseType, before any filter or ordering step, so this checks
  // the raw data order. EXPECT_LE allows equal sort ids.
  const ListRows data = series.data();
  for (std::size_t i = 0; i + 1 < data.size(); ++i)
    EXPECT_LE(cell(data[i].table(), "_SortId"), cell(data[i + 1].table(), "_SortId"));
}

}  // namespace
