// The wiki's pages built and laid out offscreen on the installed default set: the wiki's first
// page at 1280 × 800, the detail pages at the end drawer's size in a 1280 × 800 window
// (600 × 800), and the meal simulator at 1280 × 800. Each address is built 20 times; the figures are the
// median and the worst build and the page's widget count. Budget: each page under 100 ms.
//
// The detail pages' own delegates add their addresses to kDetailUrls as they come; until a table
// has its own, its page is the generic one. The equipment pages are measured on the entries with
// the most to show: the skill carried by the most armour pieces, the largest armour series and the
// armour piece with the most unlock conditions (the skill page builds its first related cards at
// once and the rest on later turns, which this does not time); a weapon-type tap on a weapon
// skill's page rebuilds only its related-weapons region (budget 16 ms, measured to the region laid
// out). The map page is measured on the busiest map with its loot list open. The quest page is
// measured on the quest with the most targets and the NPC mission page on the mission with the
// most steps; one step of the quest page's hunter-count slider rebuilds only its target panel
// (budget 16 ms, measured to the panel laid out). The monster page is measured on the monster with
// the most reward rows; a tap on one of its ailments rebuilds only the ailment panel (budget 16 ms)
// and a tap on the other rank rebuilds the page (budget 100 ms), each measured to the view laid out.
// The weapon page is measured on the heavy bowgun with the most parts, the hunting horn with the
// most melodies and the artian base weapon with digits; one handicraft or part slider step rebuilds
// only its regions (budget 16 ms, measured to the regions laid out).
#include <benchmark/benchmark.h>

#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program_kit_seams.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/blocks/related_weapons.h"
#include "domain/wiki/pages/item_sources.h"
#include "domain/wiki/pages/monster/monster_model.h"
#include "domain/wiki/pages/quest/mission_walk.h"
#include "domain/wiki/pages/quest/quest_params.h"
#include "domain/wiki/pages/weapon/bowgun_ammo.h"
#include "domain/wiki/pages/weapon/horn_melodies.h"
#include "features/wiki/entries/data_entries.h"
#include "features/wiki/pages/blocks/related_weapons_group.h"
#include "features/wiki/pages/detail/generic_detail_delegate.h"
#include "features/wiki/pages/detail/page_wiki_detail.h"
#include "features/wiki/pages/detail/sub_drawer.h"
#include "features/wiki/pages/equipment/equipment_detail_delegates.h"
#include "features/wiki/pages/equipment/skill_detail_delegate.h"
#include "features/wiki/pages/facility/facility_pages.h"
#include "features/wiki/pages/item/item_detail_delegate.h"
#include "features/wiki/pages/map/map_detail_delegate.h"
#include "features/wiki/pages/meals/page_end_drawer_meals.h"
#include "features/wiki/pages/monster/monster_detail_delegate.h"
#include "features/wiki/pages/quest/quest_detail_delegate.h"
#include "features/wiki/pages/quest/quest_detail_delegates.h"
#include "features/wiki/pages/root/tab_wiki.h"
#include "features/wiki/pages/weapon/weapon_detail_delegates.h"
#include "features/wiki/pages/weapon/weapons_detail_delegate.h"
#include "smoke_run.h"
#include "ui/flow/flow_widget.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/theme_colors.h"
#include "ui/sprites/sprite_sheet.h"

namespace {

// Builds (or taps) per benchmark. A smoke run only proves that every page still builds: two
// rounds, whose median is the slower one.
const int kBuilds = smokeRun() ? 2 : 20;

// Detail addresses by table; the id is the table's first row ("weapons": the first long sword).
const char* const kDetailTables[] = {"monsters",        "itemdata", "weapons",
                                     "skillcommondata", "quests",   "activities"};

bool detailsReady() {
  static const bool loaded = [] {
    CacheClassFactories classes;
    addDataEntries(classes);
    addWikiSamples(classes);
    if (!loadWikiSampleData()) return false;
    SharedColor::assignDefaults();
    installProgramKitSeams();
    AppPersist::init();
    CacheClassFactories details;
    addEquipmentDetailDelegates(details);
    addWeaponDetailDelegates(details);
    addMapDetailDelegate(details);
    addQuestDetailDelegates(details);
    addItemDetailDelegate(details);
    addMonsterDetailDelegate(details);
    addGenericDetailDelegates(details);
    for (const Cache::ClassRegistration& r : Cache::detailDelegateClasses()) {
      Cache::detailDelegates.insert_or_assign(std::string(r.key),
                                              details.detailDelegates.at(std::string(r.className))());
    }
    registerFacilityPages();
    return true;
  }();
  return loaded;
}

std::string detailUrl(const std::string& table) {
  const TableRows& rows = Cache::getTableRows(table == "weapons" ? "longsword" : table);
  const std::int64_t id = rows.empty() ? 0 : std::get<std::int64_t>(rows.front()->id());
  return "app://enddrawer/detail/" + table + "?id=" + std::to_string(id);
}

// Builds the page `build` makes in a window of `size` kBuilds times (tearing down untimed) and reports
// the median and the worst build and the widget count.
// With `drainAll` the events posted for after the first frame (a highlight's scroll) run too.
void measure(benchmark::State& state, QSize size, const std::function<QWidget*(QWidget*)>& build,
             bool drainAll = false) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  std::vector<double> ms;
  int widgets = 0;
  for (auto _ : state) {
    ms.clear();
    for (int i = 0; i < kBuilds; ++i) {
      auto host = std::make_unique<QWidget>();
      host->resize(size);
      const auto start = std::chrono::steady_clock::now();
      QWidget* page = build(host.get());
      page->setGeometry(host->rect());
      // Shown (offscreen), so that every view below is resized and laid out, scroll contents too.
      host->show();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      if (drainAll) QCoreApplication::sendPostedEvents();
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      widgets = static_cast<int>(page->findChildren<QWidget*>().size());
      host.reset();
      QCoreApplication::sendPostedEvents();
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["widgets"] = widgets;
}

void BM_WikiRootPage(benchmark::State& state) {
  measure(state, {1280, 800}, [](QWidget* host) { return TabWiki::route("/", host); });
  state.SetLabel("app://wiki/");
}
BENCHMARK(BM_WikiRootPage)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DetailPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = detailUrl(kDetailTables[state.range(0)]);
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_DetailPage)
    ->DenseRange(0, std::size(kDetailTables) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The row of `table` with the highest `score` (the first of equal ones); none for an empty table.
const DataTDRow* mostOf(std::string_view table, const std::function<std::size_t(const DataTDRow&)>& score) {
  const DataTDRow* best = nullptr;
  std::size_t bestScore = 0;
  for (const DataTDRow* row : Cache::getTableRows(table)) {
    const std::size_t value = score(*row);
    if (best == nullptr || value > bestScore) {
      best = row;
      bestScore = value;
    }
  }
  return best;
}

std::size_t relatedCount(const DataTDRow& row, std::string_view table) {
  const std::vector<DataTDRow*>* related = row.related(table);
  return related == nullptr ? 0 : related->size();
}

std::size_t unlockCount(const DataTDRow& armour) {
  const std::optional<CraftingModel> crafting = craftingOf(armour, "armorrecipedata");
  if (!crafting) return 0;
  return (crafting->unlockItemId != 0 ? 1 : 0) + (crafting->unlockMonsterId != 0 ? 1 : 0) +
         (crafting->unlockQuestId != 0 ? 1 : 0);
}

std::string urlOf(std::string_view table, const DataTDRow* row) {
  const std::int64_t id = row == nullptr ? 0 : std::get<std::int64_t>(row->id());
  return "app://enddrawer/detail/" + std::string(table) + "?id=" + std::to_string(id);
}

std::string equipmentUrl(int which) {
  switch (which) {
    case 0:
      return urlOf("skillcommondata", mostOf("skillcommondata", [](const DataTDRow& skill) {
                     return relatedCount(skill, "armordata");
                   }));
    case 1:
      return urlOf("armorseriesdata", mostOf("armorseriesdata", [](const DataTDRow& series) {
                     return relatedCount(series, "armordata");
                   }));
    default:
      return urlOf("armordata", mostOf("armordata", &unlockCount));
  }
}

void BM_EquipmentPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = equipmentUrl(static_cast<int>(state.range(0)));
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_EquipmentPage)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// Times `tap(i)` for i in 0 … kBuilds − 1 on a shown page, each from the tap until `builds()` has
// moved on, the replaced views are deleted and the rebuilt view is laid out; reports the median
// and the worst. Before each tap the page finishes what it has queued (its first frame, the
// painting of the last tap), as it does on screen before a user taps again: painting is not timed.
void timeTaps(benchmark::State& state, const std::function<void(int)>& tap,
              const std::function<int()>& builds) {
  const auto drain = [] {
    for (int pass = 0; pass < 3; ++pass) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  };
  std::vector<double> ms;
  for (auto _ : state) {
    for (int i = 0; i < kBuilds; ++i) {
      drain();
      const int before = builds();
      const auto start = std::chrono::steady_clock::now();
      tap(i);
      while (builds() == before) QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}

// A weapon-type tap on the page of the weapon skill with the most related weapons, alternating
// between its two types with the most weapons: from the tap to the rebuilt region laid out.
void BM_RelatedWeaponsTap(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const DataTDRow* skill = mostOf("skillcommondata", [](const DataTDRow& row) {
    const TdValue* group = SkillRow::groupId(row);
    if (group == nullptr || *group != TdValue(std::int64_t{3})) return std::size_t{0};
    const RelatedWeaponsModel model = relatedWeapons(relatedWeaponRows(row), 0);
    return static_cast<std::size_t>(model.total());
  });
  if (skill == nullptr) return state.SkipWithError("no weapon skill in the set");
  const RelatedWeaponsModel model = relatedWeapons(relatedWeaponRows(*skill), 0);
  std::array<int, kWeaponTypeCount> order{};
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return model.counts[a] > model.counts[b]; });

  const std::string url = urlOf("skillcommondata", skill);
  auto host = std::make_unique<QWidget>();
  host->resize(600, 800);
  QWidget* page = SubDrawer::route(url, host.get());
  page->setGeometry(host->rect());
  host->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto delegate = std::dynamic_pointer_cast<SkillDetailDelegate>(Cache::getDetailDelegate("skillcommondata"));
  RelatedWeaponsGroup* weapons = delegate ? delegate->relatedWeapons() : nullptr;
  if (weapons == nullptr) return state.SkipWithError("the related-weapons group is not shown");

  int cards = 0;
  const auto countCards = [&] { cards = std::max(cards, static_cast<int>(weapons->model().listed.size())); };
  timeTaps(
      state,
      [&](int i) {
        countCards();  // the cards of the previous tap
        weapons->select(order[i % 2]);
      },
      [&] { return weapons->buildCount(); });
  countCards();
  state.counters["cards"] = cards;
  state.SetLabel(url);
}
BENCHMARK(BM_RelatedWeaponsTap)->Iterations(1)->Unit(benchmark::kMillisecond);

// The weapon pages with the most to show: the heavy bowgun with the most parts (both slots'
// lines and sliders and the twenty ammunition rows), the hunting horn with the most melodies, and
// the artian base weapon with digits (its row combined from them).
std::size_t bowgunParts(const DataTDRow& bowgun) {
  const RowIntList special = WeaponRow::special(bowgun);
  return BowgunAmmo::slotParts(bowgun, special.get(), 0).size() +
         BowgunAmmo::slotParts(bowgun, special.get(), 1).size();
}

std::string weaponUrl(int which) {
  switch (which) {
    case 0:
      return urlOf("weapons", mostOf("heavybowgun", &bowgunParts));
    case 1: {
      const std::vector<HornMelodyRow> melodies = HornMelodies::melodyRows();
      return urlOf("weapons", mostOf("whistle", [&melodies](const DataTDRow& horn) {
                     const RowIntList special = WeaponRow::special(horn);
                     return HornMelodies::melodies(HornMelodies::weaponTones(special.at(0)), melodies,
                                                   special.at(1))
                         .size();
                   }));
    }
    default:
      return "app://enddrawer/detail/weapons?id=50331797&artian=12345678901";
  }
}

void BM_WeaponPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = weaponUrl(static_cast<int>(state.range(0)));
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_WeaponPage)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

// One step of the handicraft slider on the artian base weapon's page (range 0: the gauge, the
// table and the label rebuild) or of the first part slider on the heavy bowgun with the most parts
// (range 1: the part lines, the ammunition rows and the attack rows rebuild): from the step to the
// rebuilt regions laid out.
void BM_WeaponSliderStep(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const bool handicraft = state.range(0) == 0;
  const std::string url = weaponUrl(handicraft ? 2 : 0);
  auto weapons = std::dynamic_pointer_cast<WeaponsDetailDelegate>(Cache::getDetailDelegate("weapons"));
  if (!weapons) return state.SkipWithError("no weapon page registered");
  auto host = std::make_unique<QWidget>();
  host->resize(600, 800);
  QWidget* page = SubDrawer::route(url, host.get());
  page->setGeometry(host->rect());
  host->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto* region = page->findChild<FlowWidget*>(handicraft ? "sharpnessTableRegion" : "ammoRegion");
  if (region == nullptr) return state.SkipWithError("the slider's region is not shown");

  if (handicraft) {
    static constexpr std::array<std::int64_t, 10> kLevels = {4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    timeTaps(
        state,
        [&](int i) { weapons->setHandicraftLevel(kLevels[static_cast<std::size_t>(i) % kLevels.size()]); },
        [&] { return region->buildCount(); });
    state.SetLabel(url + " handicraft");
  } else {
    const DataTDRow* bowgun = mostOf("heavybowgun", &bowgunParts);
    const auto parts = static_cast<std::int64_t>(
        BowgunAmmo::slotParts(*bowgun, WeaponRow::special(*bowgun).get(), 0).size());
    if (parts < 2) return state.SkipWithError("the bowgun's first slot has one part");
    timeTaps(
        state, [&](int i) { weapons->setBowgunPartChoice(0, (i + 1) % parts); },
        [&] { return region->buildCount(); });
    state.SetLabel(url + " part");
  }
  state.counters["widgets"] = static_cast<int>(page->findChildren<QWidget*>().size());
}
BENCHMARK(BM_WeaponSliderStep)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The map with the most markers: the map view, its overlays and the open loot list, with the
// atlases loaded by a first, untimed build (their decoding runs on worker threads anyway).
void BM_MapPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const DataTDRow* busiest = nullptr;
  std::size_t most = 0;
  for (const DataTDRow* row : Cache::getTableRows("maps")) {
    const auto* markers = row->related("map_markers");
    if (markers && markers->size() >= most) busiest = row, most = markers->size();
  }
  if (!busiest) return state.SkipWithError("the data set has no maps");
  const std::string url =
      "app://enddrawer/detail/maps?id=" + std::to_string(std::get<std::int64_t>(busiest->id()));
  auto map = std::dynamic_pointer_cast<MapDetailDelegate>(Cache::getDetailDelegate("maps"));
  if (!map) return state.SkipWithError("no map page registered");
  map->listOpen = true;
  {
    QWidget warm;
    warm.resize(600, 800);
    SubDrawer::route(url, &warm)->setGeometry(warm.rect());
    warm.show();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SpriteSheet::pendingLoads() > 0 && std::chrono::steady_clock::now() < deadline)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url + " markers=" + std::to_string(most));
}
BENCHMARK(BM_MapPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// The item with the most related rows (sources and uses together).
void BM_ItemPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  static constexpr const char* kItemRelations[] = {
      "itemrecipe",          "itemshopdata",    "moriversharingdata", "moriverswoprequire",
      "moriverswopreward",   "grilldata",       "collectionitemdata", "collectionbonusitemdata",
      "barterdata",          "supportshipdata", "pugeeitemdata",      "monster_rewards",
      "common_rewards_data", "armorrecipedata", "amuletrecipedata",   "otomoequiprecipe"};
  const std::string url = urlOf("itemdata", mostOf("itemdata", [](const DataTDRow& item) {
                                  std::size_t total = 0;
                                  for (const char* table : kItemRelations) total += relatedCount(item, table);
                                  for (const char* type : ItemSources::kWeaponTypes)
                                    total += relatedCount(item, std::string(type) + "recipe");
                                  return total;
                                }));
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_ItemPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// The quest with the most targets and the NPC mission with the most steps.
std::string questUrl(int which) {
  if (which == 0)
    return urlOf("quests",
                 mostOf("quests", [](const DataTDRow& quest) { return QuestParams::targets(quest).size(); }));
  return urlOf("activities", mostOf("activities", [](const DataTDRow& activity) {
                 return MissionWalk::walk(activity).size();
               }));
}

void BM_QuestPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = questUrl(static_cast<int>(state.range(0)));
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_QuestPage)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// One step of the hunter-count slider on the page of the quest with the most targets, going
// 1 → 2 → 3 → 4 → 3 → … : from the step to the rebuilt target panel laid out.
void BM_QuestHunterStep(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = questUrl(0);
  auto quest = std::dynamic_pointer_cast<QuestDetailDelegate>(Cache::getDetailDelegate("quests"));
  if (!quest) return state.SkipWithError("no quest page registered");
  const int saved = quest->hunterNumber;
  quest->setHunterNumber(1);
  auto host = std::make_unique<QWidget>();
  host->resize(600, 800);
  QWidget* page = SubDrawer::route(url, host.get());
  page->setGeometry(host->rect());
  host->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto* region = page->findChild<FlowWidget*>("targetRegion");
  if (region == nullptr) return state.SkipWithError("the target panel is not shown");

  static constexpr std::array<int, 6> kSteps = {2, 3, 4, 3, 2, 1};
  timeTaps(
      state, [&](int i) { quest->setHunterNumber(kSteps[i % kSteps.size()]); },
      [&] { return region->buildCount(); });
  quest->setHunterNumber(saved);
  state.counters["widgets"] = static_cast<int>(region->findChildren<QWidget*>().size());
  state.SetLabel(url);
}
BENCHMARK(BM_QuestHunterStep)->Iterations(1)->Unit(benchmark::kMillisecond);

// The monster with the most reward rows (carve, capture, drops and the rest together).
const DataTDRow* mostRewardedMonster() {
  return mostOf("monsters",
                [](const DataTDRow& monster) { return relatedCount(monster, "monster_rewards"); });
}

std::string monsterUrl() {
  return urlOf("monsters", mostRewardedMonster());
}

void BM_MonsterPage(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = monsterUrl();
  measure(state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); });
  state.SetLabel(url);
}
BENCHMARK(BM_MonsterPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// A tap on an ailment (range 0) or on the other rank (range 1) on the page of the monster with the
// most reward rows; the ailment taps go round all the ailments, the rank taps alternate.
void BM_MonsterSwitch(benchmark::State& state) {
  if (!detailsReady()) return state.SkipWithError("no installed data set: build the dataset_default target");
  const std::string url = monsterUrl();
  auto monster = std::dynamic_pointer_cast<MonsterDetailDelegate>(Cache::getDetailDelegate("monsters"));
  if (!monster) return state.SkipWithError("no monster page registered");
  const int savedStatus = monster->selectedStatus;
  const int savedRank = monster->hunterRank;
  auto host = std::make_unique<QWidget>();
  host->resize(600, 800);
  QWidget* page = SubDrawer::route(url, host.get());
  page->setGeometry(host->rect());
  host->show();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  auto* detail = dynamic_cast<PageWikiDetail*>(page);
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (detail == nullptr) detail = dynamic_cast<PageWikiDetail*>(child);
  }
  if (detail == nullptr || monster->statusBuildCount() == 0)
    return state.SkipWithError("the monster page or its ailment panel is not shown");

  if (state.range(0) == 0) {
    timeTaps(
        state, [&](int i) { monster->selectStatus((savedStatus + 1 + i) % MonsterModel::kAilmentCount); },
        [&] { return monster->statusBuildCount(); });
    monster->selectedStatus = savedStatus;
    state.SetLabel(url + " ailment");
  } else {
    const DataTDRow* row = mostRewardedMonster();
    const std::optional<MonsterModel::Materials> materials =
        row == nullptr ? std::nullopt : MonsterModel::materials(*row, savedRank);
    if (!materials || materials->ranks.size() < 2) return state.SkipWithError("the monster offers one rank");
    timeTaps(
        state, [&](int i) { monster->selectRank(materials->ranks[static_cast<std::size_t>(i + 1) % 2]); },
        [&] { return detail->buildCount(); });
    monster->selectRank(savedRank);
    state.SetLabel(url + " rank");
  }
  state.counters["widgets"] = static_cast<int>(page->findChildren<QWidget*>().size());
}
BENCHMARK(BM_MonsterSwitch)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The meal simulator on its village tab in a 1280 × 800 window.
void BM_MealPage(benchmark::State& state) {
  measure(state, {1280, 800}, [](QWidget* host) { return new PageEndDrawerMeals(host); });
  state.SetLabel("app://enddrawer/meals");
}
BENCHMARK(BM_MealPage)->Iterations(1)->Unit(benchmark::kMillisecond);

// The facility pages with the whole of their tables, and the collection page once more with a
// highlighted panel, whose scroll (run after the first frame) is part of the figure.
const char* const kFacilityUrls[] = {
    "app://enddrawer/shop_items",    "app://enddrawer/support_ship",         "app://enddrawer/exchange_items",
    "app://enddrawer/collect_items", "app://enddrawer/grill_items",          "app://enddrawer/moriver_items",
    "app://enddrawer/pugee_items",   "app://enddrawer/collect_items?id=1012"};

void BM_FacilityPage(benchmark::State& state) {
  const std::string url = kFacilityUrls[state.range(0)];
  measure(
      state, {600, 800}, [&url](QWidget* host) { return SubDrawer::route(url, host); }, true);
  state.SetLabel(url);
}
BENCHMARK(BM_FacilityPage)
    ->DenseRange(0, std::size(kFacilityUrls) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
