// Applying a sync reply (1,000 talismans, 300 decoration limits, 200 starred entries), and
// genBuildDecors over the "accessorydata" table of the generated default data set (limits for
// most of its decorations). Budgets: under 10 ms and under 1 ms on one core.
//
// The first sync of a start with changes an earlier run kept (unsent_saves): the record read
// back and merged into the reply's lists. With the largest record that is read (a list of 20,000
// starred entries, about what one save carries) under 100 ms; records beyond it are dropped, one
// of 400,000 entries (19 MB) unread, under 100 ms.
//
// Keeping what waits for the service while the user works: the interface thread's part of writing
// the record (the writer thread turns it into text and puts it on disk) with 10,000 waiting
// starred entries, under 16 ms (a frame); and the whole write until it is on disk, for reference.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "base/flow/flow_dispatcher.h"
#include "base/sdk/core/manual_scheduler.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/delay_requests/delay_requests.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"
#include "generated_decoration_table.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t kFirstDecorationId = 33554432;

Json syncReply(int talismans, int limits, int stars) {
  std::mt19937_64 random(20261214);
  auto pick = [&](int n) { return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n)); };
  Json decors = Json::array();
  for (int i = 0; i < limits; ++i) decors.push_back({{"id", kFirstDecorationId + i}, {"num", pick(8)}});
  Json wikis = Json::array();
  for (int i = 0; i < stars; ++i)
    wikis.push_back("app://enddrawer/detail/monsters?id=" + std::to_string(83886080 + i));
  Json list = Json::array();
  for (int i = 0; i < talismans; ++i) {
    Json skills = Json::array();
    for (int s = 0; s < 3; ++s)
      skills.push_back({{"skillId", s < 2 ? 16777216 + pick(120) : 0}, {"level", pick(3)}});
    list.push_back({{"id", 1000 + i},
                    {"userId", 77},
                    {"skills", skills},
                    {"slots", {pick(9), 1, 0}},
                    {"sortId", pick(2147483647)},
                    {"rarity", 5 + pick(4)},
                    {"lastModifiedTime", 1700000000 + i}});
  }
  return {{"userBase",
           {{"decors", {{"decors", decors}}},
            {"wikis", {{"wikis", wikis}}},
            {"talismanStars", {{"stars", Json::array()}}}}},
          {"userTalismans", {{"talismans", list}}},
          {"userBuilds", {{"builds", Json::array()}}}};
}

void BM_ApplySyncReply(benchmark::State& state) {
  ManualFlowQueue flow;
  UserData ud;
  const Json reply = syncReply(1000, 300, 200);
  for (auto _ : state) {
    ud.reset();
    ud.updateUserData(reply);
    benchmark::DoNotOptimize(ud.talismans.data());
  }
  state.counters["talismans"] = static_cast<double>(ud.talismans.size());
}
BENCHMARK(BM_ApplySyncReply)->Unit(benchmark::kMillisecond);

// The same with the reply's text parsed first, as it arrives.
void BM_ParseAndApplySyncReply(benchmark::State& state) {
  ManualFlowQueue flow;
  UserData ud;
  const std::string text = Json({{"userData", syncReply(1000, 300, 200)}}).dump();
  for (auto _ : state) {
    const Json reply = Json::parse(text);
    ud.reset();
    ud.updateUserData(reply["userData"]);
    benchmark::DoNotOptimize(ud.talismans.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseAndApplySyncReply)->Unit(benchmark::kMillisecond);

// A record of user 77 whose run starred `stars` entries the service never got.
std::string keptRecordText(int stars) {
  Json changed = Json::array();
  for (int i = 0; i < stars; ++i)
    changed.push_back("app://enddrawer/detail/skilldata?id=" + std::to_string(100000000 + i));
  return Json({{"77", {{"wikis", {{"base", Json::array()}, {"changed", std::move(changed)}}}}}}).dump();
}

void BM_FirstSyncWithKeptChanges(benchmark::State& state) {
  ManualFlowQueue flow;
  auto store = std::make_shared<MemoryPreferencesStore>();
  persist::sp = store;
  UserServices::setScheduler(std::make_shared<ManualScheduler>());
  const std::string kept = keptRecordText(static_cast<int>(state.range(0)));
  const Json reply = syncReply(0, 300, 200);
  std::size_t starred = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // As a start finds it: the record in the preferences of an earlier version, read at the sync.
    unsent_saves::open(std::nullopt);
    store->setString(unsent_saves::kKey, kept);
    UserData ud;
    userdata::wikiDelayRequest().reset();
    state.ResumeTiming();
    unsent_saves::takeBack(ud, 77);
    ud.updateUserData(reply);
    unsent_saves::confirmed(ud);
    starred = ud.starWikis.size();
  }
  state.counters["kept_bytes"] = static_cast<double>(kept.size());
  state.counters["starred"] = static_cast<double>(starred);
  userdata::wikiDelayRequest().reset();
  unsent_saves::open(std::nullopt);
  UserServices::setScheduler(nullptr);
  persist::sp = nullptr;
}
BENCHMARK(BM_FirstSyncWithKeptChanges)->Arg(10000)->Arg(20000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

// A session with `range(0)` starred entries the service has not got yet; each round changes one.
void keepWaitingChanges(benchmark::State& state, bool untilOnDisk) {
  ManualFlowQueue flow;
  const auto folder = std::filesystem::temp_directory_path() / ("ollaro_bench_kept_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  unsent_saves::open(folder / unsent_saves::kFileName);
  UserData ud;
  for (int i = 0; i < state.range(0); ++i)
    ud.starWikis.push_back("app://enddrawer/detail/skilldata?id=" + std::to_string(100000000 + i));
  int round = 0;
  for (auto _ : state) {
    ud.starWikis.back() = "app://enddrawer/detail/monsters?id=" + std::to_string(++round);
    unsent_saves::keep(ud, 77);
    if (untilOnDisk) unsent_saves::storedText();
  }
  unsent_saves::open(std::nullopt);
  std::filesystem::remove_all(folder);
  state.counters["waiting"] = static_cast<double>(state.range(0));
}

void BM_KeepWaitingChanges(benchmark::State& state) {
  keepWaitingChanges(state, false);
}
BENCHMARK(BM_KeepWaitingChanges)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_KeepWaitingChangesOnDisk(benchmark::State& state) {
  keepWaitingChanges(state, true);
}
BENCHMARK(BM_KeepWaitingChangesOnDisk)->Arg(10000)->Unit(benchmark::kMillisecond);

class TableLinks : public UserDataLinks {
 public:
  explicit TableLinks(const DataTD& table) : table_(table) {}
  void forEachDecoration(const DecorationVisitor& visit) const override {
    forEachDecorationOf(table_, visit);
  }

 private:
  const DataTD& table_;
};

void BM_GenBuildDecors(benchmark::State& state) {
  DataTD table;
  table.load(generatedDecorationTableText());
  ManualFlowQueue flow;
  UserData ud(std::make_shared<TableLinks>(table));
  // Every tier, limits for five of every six decorations.
  *ud.curSimCondition.decor = {0, 0, 0};
  *ud.curSimCondition.hr = {0, 1, 2};
  std::int64_t seen = 0;
  UserDataLinks::forEachDecorationOf(table, [&](std::int64_t id, std::int64_t) {
    if (++seen % 6 != 0) ud.decors.push_back({id, seen % 5});
  });
  std::size_t offered = 0;
  for (auto _ : state) {
    const auto decors = ud.genBuildDecors();
    offered = decors.size();
    benchmark::DoNotOptimize(decors);
  }
  state.counters["decorations"] = static_cast<double>(table.rows().size());
  state.counters["offered"] = static_cast<double>(offered);
}
BENCHMARK(BM_GenBuildDecors)->Unit(benchmark::kMicrosecond);

}  // namespace
