// Applying a sync reply (1,000 talismans, 300 decoration limits, 200 starred entries), and
// genBuildDecors over the "accessorydata" table of the generated default data set (limits for
// most of its decorations). Budgets: under 10 ms and under 1 ms on one core.
//
// The first sync of a start with changes an earlier run kept (unsent_saves): the record read
// back and merged into the reply's lists. With the largest record that is read (100,000 starred
// entries) under 1 s; a record of 400,000 (19 MB) is dropped unread, under 100 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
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
  UserServices::setScheduler(nullptr);
  persist::sp = nullptr;
}
BENCHMARK(BM_FirstSyncWithKeptChanges)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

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
