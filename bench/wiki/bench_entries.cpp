// List cards of the wiki entries on the installed default set: one viewport of 48 weapon cards
// (title row, rarity badge over the slot strip, sharpness gauge, stat chips and skills), built and
// laid out in four 260-wide columns, and then painted. Frame budget: a viewport's cards under
// 16 ms, so a scrolled list never drops a frame for its cards.
#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QWidget>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/program/program_kit_seams.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/weapon_type.h"
#include "features/wiki/entries/data_entries.h"
#include "features/wiki/entries/entry_samples.h"
#include "smoke_run.h"
#include "ui/game/wiki/data_entry.h"
#include "ui/game/wiki/wiki_samples.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/theme_colors.h"

namespace {

constexpr int kCards = 48;
constexpr int kColumns = 4;
constexpr int kCardWidth = 260;

// 48 weapons taken round-robin over the weapon types, so every kind of weapon card is in the mix.
std::vector<const DataTDRow*> viewportWeapons(const DataEntry& weapons) {
  std::vector<const DataTDRow*> rows;
  for (std::size_t i = 0; rows.size() < kCards; ++i) {
    bool any = false;
    for (int type = 0; type < kWeaponTypeCount && rows.size() < kCards; ++type) {
      const TableRows* table = weapons.data(weaponTypeName(type));
      if (table == nullptr || i >= table->size()) continue;
      rows.push_back((*table)[i]);
      any = true;
    }
    if (!any) break;
  }
  return rows;
}

// The viewport: the cards of `rows` in a grid of four columns, laid out at their final width.
std::unique_ptr<QWidget> buildViewport(const DataEntry& weapons, const std::vector<const DataTDRow*>& rows) {
  auto viewport = std::make_unique<QWidget>();
  auto* grid = new QGridLayout(viewport.get());
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    grid->addWidget(buildEntrySampleCard(weapons, *rows[i]), static_cast<int>(i) / kColumns,
                    static_cast<int>(i) % kColumns, Qt::AlignTop);
  }
  viewport->resize(kColumns * kCardWidth, viewport->sizeHint().height());
  grid->activate();
  return viewport;
}

struct Fixture {
  std::shared_ptr<DataEntry> weapons;
  std::vector<const DataTDRow*> rows;
};

const Fixture* fixture() {
  static const Fixture* loaded = []() -> const Fixture* {
    CacheClassFactories classes;
    addDataEntries(classes);
    addWikiSamples(classes);
    if (!loadWikiSampleData()) return nullptr;
    SharedColor::assignDefaults();
    installProgramKitSeams();
    auto* f = new Fixture;
    f->weapons = DataEntry::of("weapons");
    if (f->weapons) f->rows = viewportWeapons(*f->weapons);
    return f;
  }();
  return loaded;
}

// Builds (and with `paint`, also paints once, as its first frame on screen) the viewport per
// iteration; tearing it down is not timed.
void measureViewport(benchmark::State& state, bool paint) {
  const Fixture* f = fixture();
  if (f == nullptr || f->rows.size() < kCards) {
    state.SkipWithError("no installed data set with 48 weapons");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<QWidget> viewport = buildViewport(*f->weapons, f->rows);
    if (paint) {
      QImage frame(viewport->size(), QImage::Format_ARGB32_Premultiplied);
      frame.fill(Qt::transparent);
      viewport->render(&frame);
      benchmark::DoNotOptimize(frame.bits());
    }
    benchmark::DoNotOptimize(viewport.get());
    state.PauseTiming();
    // The event loop would have handled the posted layout events long before the cards go.
    QCoreApplication::sendPostedEvents();
    viewport.reset();
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
  }
  state.counters["cards"] = static_cast<double>(f->rows.size());
}

void BM_BuildWeaponCardViewport(benchmark::State& state) {
  measureViewport(state, false);
}
BENCHMARK(BM_BuildWeaponCardViewport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(9))
    ->ReportAggregatesOnly(true);

void BM_BuildAndPaintWeaponCardViewport(benchmark::State& state) {
  measureViewport(state, true);
}
BENCHMARK(BM_BuildAndPaintWeaponCardViewport)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(repetitions(9))
    ->ReportAggregatesOnly(true);

}  // namespace
