// Speed of the data formats on generated inputs: TD parsing, opening a container, linking
// relations. OLLARO_BENCH_SMOKE=1 shrinks every input for CI's one quick run.
//
// Targets (Release, one core): TD parsing ≥ 40 MB/s on 10 MB of table text; opening and parsing a
// container of 5 MB of TD text < 300 ms; linking 200,000 values into a 20,000-row target < 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "base/sdk/formats/container_writer.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/encryption.h"
#include "base/sdk/formats/td_op.h"
#include "base/sdk/formats/td_text_writer.h"
#include "smoke_run.h"

namespace {

// Small deterministic generator (splitmix64).
struct Rng {
  std::uint64_t s;
  std::uint64_t next() {
    std::uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::int64_t range(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
};

// A game-like table: ids, text ids, numbers, slot and skill lists, a rate, of about `bytes` bytes.
std::string gameTableText(std::size_t bytes) {
  TdTextWriter w({{"id", "INT"},
                  {"_Name", "STR"},
                  {"_Explain", "STR"},
                  {"_Rare", "INT"},
                  {"_Defense", "INT"},
                  {"_SlotLevel", "[]INT"},
                  {"skill_id", "[]INT"},
                  {"_SkillLevel", "[]INT"},
                  {"_Rate", "DOUBLE"},
                  {"_Tags", "[]STR"}});
  Rng rng{42};
  std::size_t approx = 0;
  for (std::int64_t n = 0; approx < bytes; ++n) {
    const std::int64_t id = 41943040 + n;
    TdIntList skills, levels;
    for (int k = 0; k < 7; ++k) {
      skills.push_back(rng.range(0, 3) == 0 ? 0 : 16777216 + rng.range(0, 200));
      levels.push_back(rng.range(0, 3));
    }
    w.addRow(
        {id, "armor_name_" + std::to_string(id), "armor_explain_" + std::to_string(id), rng.range(10, 18),
         rng.range(1, 200), TdIntList{rng.range(0, 4), rng.range(0, 3), rng.range(0, 2)}, skills, levels,
         static_cast<double>(rng.range(0, 1000)) / 7.0, TdTextList{"head", "tag" + std::to_string(n % 9)}});
    approx += 150;
  }
  return w.text();
}

void BM_TdParse(benchmark::State& state) {
  const std::string text = gameTableText(smokeRun() ? 100'000 : 10'000'000);
  for (auto _ : state) {
    DataTD td;
    td.load(text);
    benchmark::DoNotOptimize(td.size());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
  state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_TdParse)->Unit(benchmark::kMillisecond);

void BM_ContainerOpen(benchmark::State& state) {
  const std::string text = gameTableText(smokeRun() ? 50'000 : 5'000'000);
  const std::vector<std::uint8_t> container = ContainerWriter::write(".td", text);
  for (auto _ : state) {
    BDData data = Encryption::parse(container);
    benchmark::DoNotOptimize(data.table());
  }
  state.counters["text_MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["container_MB"] = static_cast<double>(container.size()) / 1e6;
}
BENCHMARK(BM_ContainerOpen)->Unit(benchmark::kMillisecond);

// 20,000 target rows; 50,000 source rows naming 4 ids each (200,000 values), most of them present.
void BM_LinkRelations(benchmark::State& state) {
  const int targetRows = smokeRun() ? 200 : 20'000;
  const int sourceRows = smokeRun() ? 500 : 50'000;
  TdTextWriter target({{"id", "INT"}, {"_Name", "STR"}});
  for (int i = 0; i < targetRows; ++i)
    target.addRow({std::int64_t{67108864 + i}, "item_" + std::to_string(i)});
  TdTextWriter source({{"id", "INT"}, {"item_ids", "[]INT"}});
  Rng rng{7};
  for (int i = 0; i < sourceRows; ++i) {
    TdIntList ids;
    for (int k = 0; k < 4; ++k) ids.push_back(67108864 + rng.range(0, targetRows + targetRows / 10));
    source.addRow({std::int64_t{i + 1}, ids});
  }
  const std::string targetText = target.text();
  const std::string sourceText = source.text();

  std::map<std::string, std::unique_ptr<DataTD>, std::less<>> tables;
  const TdTableLookup lookup = [&](std::string_view id) -> DataTD* {
    auto it = tables.find(id);
    return it == tables.end() ? nullptr : it->second.get();
  };
  for (auto _ : state) {
    state.PauseTiming();
    // Linking only appends: every round starts from freshly loaded tables.
    tables.clear();
    tables["itemdata.td"] = std::make_unique<DataTD>();
    tables["itemdata.td"]->load(targetText);
    tables["itemrecipe.td"] = std::make_unique<DataTD>();
    tables["itemrecipe.td"]->load(sourceText);
    std::vector<TDRelation> relations;
    relations.emplace_back(
        "itemrecipe", std::vector<std::pair<std::string, std::string>>{{"item_ids", "itemdata"}}, lookup);
    state.ResumeTiming();
    TdOp::loadRelations(relations, lookup);
  }
  state.counters["values"] = sourceRows * 4;
  state.counters["target_rows"] = targetRows;
}
BENCHMARK(BM_LinkRelations)->Unit(benchmark::kMillisecond);

}  // namespace
