// The map view's costs: scene rebuild, batch collection, full paints at three zooms and three
// selections, the hit test, atlas loads and one pan step, over the default icon atlas with 100,
// 1,000 and 5,000 markers and over the large set's 3,000-marker map.
#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtWidgets/QApplication>

#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/pages/map_math.h"
#include "domain/wiki/pages/map_page_model.h"
#include "features/wiki/pages/map/map_controller.h"
#include "features/wiki/pages/map/map_widget.h"
#include "features/wiki/pages/map/test_map.h"
#include "installed_set.h"
#include "smoke_run.h"
#include "ui/kit/css_color.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/kit/gesture_transformable_stream.h"
#include "ui/sprites/sprite_batch_node.h"
#include "ui/sprites/sprite_sheet.h"

namespace {

QString defaultAssets() {
  return QString::fromStdString((kBuildRoot / "assets").string());
}

// Runs the Qt event loop in 5 ms slices until `done` returns true, giving up after `ms`
// milliseconds (20 s by default). `done` is checked before the deadline, so a condition that
// already holds returns true at once. A timeout only returns false, so callers check the loaded
// state again themselves.
bool waitFor(const std::function<bool()>& done, int ms = 20000) {
  QDeadlineTimer deadline(ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The icon names of the default atlas, read once.
std::vector<std::string> iconNames() {
  // Built on the first call only, and later calls get a copy of the cached list. If the load fails
  // or times out, the empty list is what gets cached, and synthetic markers then carry an empty
  // frame name.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    SpriteSheet sheet(defaultAssets());
    bool done = false;
    sheet.loadFromJson("texturesheets/icons.json", [&done] { done = true; });
    // The wait also ends when no loads are pending. If that happens without the callback having
    // run, the atlas did not load, so the list stays empty.
    if (!waitFor([&] { return done || SpriteSheet::pendingLoads() == 0; }) || !done) return out;
    // Probes ids 1 to 999 and keeps only the names the sheet has a texture for, so the list can
    // have gaps and hold fewer than 999 names.
    for (int id = 1; id < 1000; ++id) {
      const std::string name = "item_icon_" + std::to_string(id) + ".png";
      if (sheet.texture(name)) out.push_back(name);
    }
    return out;
  }();
  return names;
}

// n markers of 30 loot types over map 11's floor (1024 pixels at scale 1), seeded.
std::shared_ptr<MapController> syntheticController(int n) {
  auto controller = std::make_shared<MapController>();
  controller->mapId = 11;
  controller->minScale = 0.5;
  controller->maxScale = 2.0;
  MapPageModel::MapParams params;
  params.mapId = 11;
  params.layerCount = 1;
  params.layerScale = 1.0;
  controller->layers = MapPageModel::floorLayers(params);
  const std::vector<std::string> icons = iconNames();
  // A fixed seed gives the same markers for the same n on every call, so runs compare like with
  // like.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> place(20, 1000);
  for (int i = 0; i < n; ++i) {
    // Loot types run from 1 to 30.
    const int loot = 1 + static_cast<int>(rng() % 30);
    MarkerDefine m;
    m.id = i + 1;
    m.lootId = loot;
    m.pos = {place(rng), place(rng)};
    // The icon is chosen by loot type modulo the icon count, so all markers of one type share an
    // icon. For example, loot 5 with 40 icons takes icons[5].
    m.frameName = icons.empty() ? std::string() : icons[static_cast<std::size_t>(loot) % icons.size()];
    // Opaque alpha over the low 24 bits of loot × 0x2040A0. For example, loot 2 gives 0x408140, so
    // the colour is 0xFF408140.
    m.color = 0xFF000000u | (0x2040A0u * static_cast<std::uint32_t>(loot) & 0xFFFFFF);
    m.scale = 0.25;
    controller->markers.push_back(std::move(m));
  }
  return controller;
}

// The large set's map with the most markers, as the map page fills it; null without the set.
std::shared_ptr<MapController> largeSetController() {
  // Built once. A missing set caches null, so every later 3000 case skips too. Building it leaves
  // the process-wide ConfigManager, AssetBundle and Cache state pointed at the large set.
  static std::shared_ptr<MapController> made = []() -> std::shared_ptr<MapController> {
    const auto root = kBuildRoot / "testdata" / "large";
    if (!std::filesystem::exists(root / "data" / "bundle.bd")) return nullptr;
    ConfigManager::libFolder = kBuildRoot / "bench_scratch" / "map_scene";
    // The scratch lib folder is wiped and recreated, so files from an earlier run do not carry
    // over into this load.
    std::filesystem::remove_all(ConfigManager::libFolder);
    std::filesystem::create_directories(ConfigManager::libFolder / "assets");
    AssetBundle::setInstalledRoot(root);
    ConfigManager::inputs = DataSetInputs{};
    ConfigManager::inputs.dataAssetFolder = "data";
    ConfigManager::reloadData();
    Cache::setTableSource(&ConfigManager::getTable);
    Cache::preloadRelations();
    const DataTDRow* best = nullptr;
    std::size_t most = 0;
    // Keeps the map row with the longest map_markers relation. The strict > means a tie keeps the
    // first row found.
    for (const DataTDRow* row : Cache::getTableRows("maps")) {
      const auto* markers = row->related("map_markers");
      if (markers && markers->size() > most) most = markers->size(), best = row;
    }
    if (!best) return nullptr;
    auto controller = std::make_shared<MapController>();
    const MapPageModel::MapParams p = MapPageModel::params(*best);
    controller->mapId = p.mapId;
    controller->layers = MapPageModel::floorLayers(p);
    const TableRows& colours = Cache::getTableRows("colors");
    controller->markers =
        MapPageModel::markers(*best, p.offset, [&colours](std::int64_t position) -> std::uint32_t {
          if (position < 0 || static_cast<std::size_t>(position) >= colours.size()) return 0xFFFFFFFF;
          const TdValue* cell = colours[static_cast<std::size_t>(position)]->getField("Colour 1");
          const auto* text = cell ? std::get_if<std::string>(cell) : nullptr;
          const auto colour = text ? parseCssColor(QString::fromStdString(*text)) : std::nullopt;
          return colour ? colour->rgba() : 0xFFFFFFFF;
        });
    return controller;
  }();
  return made;
}

// A scene over a controller, loaded (atlases of the default set, or of the large set).
struct LoadedScene {
  std::shared_ptr<MapController> controller;
  // controller->sink points at this member, so it has to stay in place for as long as the
  // controller sends events.
  MapEventStream events;
  std::unique_ptr<TestMap> scene;

  // Waits up to 20 s for the atlases but does not fail on a timeout. Each benchmark checks
  // loaded() afterwards and skips if it is false.
  LoadedScene(std::shared_ptr<MapController> c, QString assets, QSize size = {600, 800})
      : controller(std::move(c)) {
    controller->sink = &events;
    scene = std::make_unique<TestMap>(controller, nullptr, nullptr, assets);
    scene->resize(size);
    waitFor([&] { return scene->loaded(); });
  }
  // Selects markers 1..count through the same JSON event the page sends. For example, count 3
  // sends {"event":"selectMarker","markerIds":[1,2,3]}, and count 0 sends an empty list.
  void select(int count) {
    std::vector<int> ids;
    for (int i = 1; i <= count; ++i) ids.push_back(i);
    scene->handleEvent(
        QString::fromStdString("{\"event\":\"selectMarker\",\"markerIds\":[" + join(ids) + "]}"));
    // Pulses at rest.
    SpriteBox& box = scene->box();
    box.attach();
    box.frame(0);
    box.frame(1);
    box.frame(10'000'000);
  }
  // Joins the ids with commas and no trailing comma; no ids gives an empty string.
  static std::string join(const std::vector<int>& ids) {
    std::string s;
    for (int id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
    return s;
  }
};

// 3000 is a tag for the large set, not a count. The real marker count comes from its data, which
// is why the benchmarks report it in the markers counter.
std::shared_ptr<MapController> controllerFor(int n) {
  return n == 3000 ? largeSetController() : syntheticController(n);
}

QString assetsFor(int n) {
  return n == 3000 ? QString::fromStdString((kBuildRoot / "testdata" / "large").string()) : defaultAssets();
}

// A smoke run only proves that each benchmark still runs: one iteration, where the minimum time
// would repeat most of these (they take a few milliseconds or less).
void onceInSmokeRun(benchmark::internal::Benchmark* b) {
  if (smokeRun()) b->Iterations(1);
}

void BM_SceneRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto controller = controllerFor(n);
  if (!controller) return state.SkipWithError("no large set: build the dataset_large target");
  LoadedScene s(controller, assetsFor(n));
  if (!s.scene->loaded()) return state.SkipWithError("atlases not loaded");
  // Only the rebuild is timed, since loading happens before the loop.
  for (auto _ : state) s.scene->rebuild();
  state.counters["markers"] = static_cast<double>(controller->markers.size());
}
BENCHMARK(BM_SceneRebuild)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInSmokeRun);

void BM_BatchCollect(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto controller = controllerFor(n);
  if (!controller) return state.SkipWithError("no large set: build the dataset_large target");
  LoadedScene s(controller, assetsFor(n));
  if (!s.scene->loaded()) return state.SkipWithError("atlases not loaded");
  // Takes the root node's second child as the icon batch.
  SpriteBatchNode* icons = s.scene->rootNode().children()[1]->asBatchNode();
  for (auto _ : state) {
    // The cache is cleared first, so every visit collects all transforms again rather than reusing
    // the previous ones.
    icons->cache().cleanCache();
    icons->visitBatchChildren(icons->cache());
    benchmark::DoNotOptimize(icons->cache().transforms.data());
  }
}
BENCHMARK(BM_BatchCollect)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Apply(onceInSmokeRun);

// A full paint of a 600 × 800 view at a zoom with some loot types selected: args markers, zoom
// in percent, selected types.
void BM_Paint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  // The zoom arg is in percent: 50 becomes 0.5.
  const double zoom = state.range(1) / 100.0;
  auto controller = controllerFor(n);
  if (!controller) return state.SkipWithError("no large set: build the dataset_large target");
  LoadedScene s(controller, assetsFor(n));
  if (!s.scene->loaded()) return state.SkipWithError("atlases not loaded");
  // The icon scale is derived from the zoom and sent as a changeScale event, the same way the page
  // sends it.
  s.scene->handleEvent(QString::fromStdString(
      "{\"event\":\"changeScale\",\"scale\":" + std::to_string(MapMath::iconScaleFor(zoom)) + "}"));
  s.select(static_cast<int>(state.range(2)));
  QImage canvas(600, 800, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    // Scales by the zoom and shifts the view by 100 × 50 units, both scaled by the zoom. At zoom
    // 2, for example, the offset is (-200, -100).
    painter.setTransform(QTransform(zoom, 0, 0, zoom, -100 * zoom, -50 * zoom));
    s.scene->box().paint(painter);
  }
}
// Four marker counts × three zooms × three selections gives 36 runs.
BENCHMARK(BM_Paint)
    ->ArgsProduct({{100, 1000, 5000, 3000}, {50, 100, 200}, {0, 1, 20}})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInSmokeRun);

void BM_HitTest(benchmark::State& state) {
  auto controller = syntheticController(5000);
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> at(0, 1000);
  // Each iteration tests one new seeded point in 0..1000 against 5,000 markers.
  for (auto _ : state) {
    benchmark::DoNotOptimize(MapMath::hitTest(controller->markers, {at(rng), at(rng)}, {{0, 0}, 1}));
  }
}
BENCHMARK(BM_HitTest)->Unit(benchmark::kMicrosecond)->Apply(onceInSmokeRun);

// Loading an atlas, JSON and picture: the default icon atlas, and a 4096² map picture.
QString bigMapFolder() {
  // Generated once per process. The PNG is drawn only when it is missing, while the JSON is
  // written on every first call. The folder above texturesheets is returned, so
  // "texturesheets/map99.json" resolves against it.
  static const QString folder = [] {
    const auto dir = kBuildRoot / "bench_scratch" / "map_scene_atlas" / "texturesheets";
    std::filesystem::create_directories(dir);
    const auto png = dir / "map99.png";
    if (!std::filesystem::exists(png)) {
      QImage image(4096, 4096, QImage::Format_RGB32);
      QPainter p(&image);
      for (int y = 0; y < 4096; y += 64)
        for (int x = 0; x < 4096; x += 64)
          p.fillRect(x, y, 64, 64, QColor::fromHsv((x / 64 * 7 + y / 64 * 3) % 360, 90, 180));
      p.end();
      image.save(QString::fromStdString(png.string()));
    }
    const std::string json =
        R"({"frames": {"map_099_IAM.png": {"frame": {"x": 0, "y": 0, "w": 4096, "h": 4096}, "rotated": false,
           "trimmed": false, "spriteSourceSize": {"x": 0, "y": 0, "w": 4096, "h": 4096},
           "sourceSize": {"w": 4096, "h": 4096}}}, "meta": {"image": "map99.png"}})";
    QFile file(QString::fromStdString((dir / "map99.json").string()));
    file.open(QIODevice::WriteOnly);
    file.write(json.data(), static_cast<qint64>(json.size()));
    return QString::fromStdString(dir.parent_path().string());
  }();
  return folder;
}

void BM_AtlasLoad(benchmark::State& state) {
  // Arg 1 loads the generated 4096² map picture; arg 0 loads the default icon atlas.
  const bool big = state.range(0) == 1;
  const QString root = big ? bigMapFolder() : defaultAssets();
  const QString json = big ? "texturesheets/map99.json" : "texturesheets/icons.json";
  for (auto _ : state) {
    // The pixmap cache would hand the second load its picture: measure the decode every time.
    QPixmapCache::clear();
    SpriteSheet sheet(root);
    bool done = false;
    sheet.loadFromJson(json, [&done] { done = true; });
    waitFor([&] { return done || SpriteSheet::pendingLoads() == 0; });
    // A load that ends without its callback, or that times out, skips the benchmark instead of
    // timing a failure.
    if (!done) return state.SkipWithError("atlas not loaded");
  }
  state.SetLabel(big ? "4096² map picture" : "default icon atlas");
}
BENCHMARK(BM_AtlasLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Apply(onceInSmokeRun);

// One pan step: the gesture layer's transform changes, then the 1280 × 800 view paints at zoom 1
// with 1,000 markers.
void BM_PanStep(benchmark::State& state) {
  auto controller = syntheticController(1000);
  MapWidget view(controller, nullptr, nullptr, defaultAssets());
  view.resize(1280, 800);
  // The same 20 s wait as the scene benchmarks, followed by its own loaded() check.
  waitFor([&] { return view.scene()->loaded(); });
  if (!view.scene()->loaded()) return state.SkipWithError("atlases not loaded");
  GestureTransformableStream stream;
  view.gestureLayer()->setStream(&stream);
  QImage canvas(1280, 800, QImage::Format_ARGB32_Premultiplied);
  double x = 0;
  for (auto _ : state) {
    // x steps by 3 and wraps to 0 once it passes 200: 0, 3, …, 198, 201, 0.
    x = x > 200 ? 0 : x + 3;
    // Feeds the gesture layer one update that pans to (-x, -40) at scale 1, as a drag would.
    stream.add({{-x, -40}, 1.0, GestureTransformableEvent::Update, nullptr});
    // The painter is made inside the loop, so it ends at scope exit and each paint finishes within
    // the timed part.
    QPainter painter(&canvas);
    view.gestureLayer()->render(&painter);
  }
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond)->Apply(onceInSmokeRun);

}  // namespace
