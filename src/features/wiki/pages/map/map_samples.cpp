/*
 * Builds views of the area map for screenshots from the installed data. sampleMapRow picks the
 * map, and buildMapSample finds the linked marker when the sample needs one. It then returns
 * either the real detail page inside the drawer background, or MapSamplePage. MapSamplePage drives
 * a MapController directly, repeating the delegate's tap toggling and floor switching without the
 * list or the rank.
 */
#include "features/wiki/pages/map/map_samples.h"

#include <QtWidgets/QLabel>

#include "ui/kit/shared_image.h"
#include "ui/kit/stack_box.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/pages/map_page_model.h"
#include "features/wiki/pages/detail/page_wiki_detail.h"
#include "features/wiki/pages/map/map_controller.h"
#include "features/wiki/pages/map/map_controller_fill.h"
#include "features/wiki/pages/map/map_detail_delegate.h"
#include "features/wiki/pages/map/map_layer_widget.h"
#include "features/wiki/pages/map/map_widget.h"
#include "ui/game/wiki/wiki_samples.h"

namespace {

// The map with the most markers, or the one showing map picture `mapId`.
const DataTDRow* sampleMapRow(int mapId) {
  const DataTDRow* best = nullptr;
  std::size_t most = 0;
  for (const DataTDRow* row : Cache::getTableRows("maps")) {
    // With a mapId it returns the first row showing that picture, or null; it never falls back to
    // the row with the most markers.
    if (mapId != 0) {
      if (MapPageModel::params(*row).mapId == mapId) return row;
      continue;
    }
    const auto* markers = row->related("map_markers");
    const std::size_t count = markers ? markers->size() : 0;
    // The strict comparison keeps the earliest row when counts tie. A map with no related markers
    // counts as 0 but can still be picked when it is first.
    if (!best || count > most) best = row, most = count;
  }
  return best;
}

// The map filling the page, the floor switcher at top 45 against the right edge.
class MapSamplePage : public QWidget {
 public:
  MapSamplePage(const DataTDRow& mapRow, int floor, std::vector<int> selected)
      : controller_(std::make_shared<MapController>()), floor_(floor) {
    // The controller must be filled before the MapWidget exists: the scene reads its mapId while
    // being built to choose which atlas to load.
    fillMapController(*controller_, mapRow);
    map_ = new MapWidget(
        controller_, [this](int lootType) { tapped(lootType); }, this);
    selected_ = std::move(selected);
    // Sent before the atlases load: the first rebuild applies them.
    if (floor_ != 0) controller_->changeFloor(floor_);
    if (!selected_.empty()) controller_->selectMarker(selected_);
    // Built last, because the number of buttons comes from the filled controller's layers.
    buildFloors();
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    map_->setGeometry(rect());
    if (floors_) floors_->move(width() - floors_->width(), 45);
  }

 private:
  void buildFloors() {
    delete floors_;
    // A new switcher replaces the old one with the chosen floor as its current floor, since
    // MapLayerWidget never updates its own highlight.
    floors_ = new MapLayerWidget(
        [this](int f) {
          floor_ = f;
          controller_->changeFloor(f);
          buildFloors();
        },
        floor_, static_cast<int>(controller_->layers.size()), this);
    floors_->move(width() - floors_->width(), 45);
    floors_->show();
  }
  void tapped(int lootType) {
    // A negative type means the tap hit no marker, so the whole selection is cleared.
    if (lootType < 0) {
      selected_.clear();
    } else {
      MapPageModel::toggle(selected_, lootType);
    }
    // The full selection is sent every time, not just the type that changed.
    controller_->selectMarker(selected_);
  }

  std::shared_ptr<MapController> controller_;
  MapWidget* map_ = nullptr;
  MapLayerWidget* floors_ = nullptr;
  int floor_;
  std::vector<int> selected_;
};

// Stands in for the map when no data set loads or no matching map row exists.
QWidget* noMapData() {
  auto* label = new QLabel(QStringLiteral("no installed data set with maps"));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The page of `row` opened by a link to `markerId`, its list open, on the drawer's picture.
QWidget* mapPageWithList(const DataTDRow& row, std::int64_t markerId) {
  // The row's id must hold an int64; std::get throws std::bad_variant_access otherwise.
  const std::int64_t mapId = std::get<std::int64_t>(row.id());
  auto delegate = std::make_shared<MapDetailDelegate>();
  delegate->parseTypeID("maps", mapId);
  // These are the parameters the drawer would parse from the link below, so the delegate adds the
  // marker's loot type itself.
  delegate->parseDelegateParams({{"id", std::to_string(mapId)}, {"markerId", std::to_string(markerId)}});
  // Set before the page is built, so its first build already shows the list.
  delegate->listOpen = true;
  const std::string url =
      "app://enddrawer/detail/maps?id=" + std::to_string(mapId) + "&markerId=" + std::to_string(markerId);
  auto* panel = new StackBox();
  // The drawer's background image lies under the page, as in the drawer itself.
  panel->addBackground(SharedImage::imgTableBGPremium());
  panel->addLayer(new PageWikiDetail(row, delegate, url));
  return panel;
}

}  // namespace

QStringList mapSampleNames() {
  return {QStringLiteral("map.view"), QStringLiteral("map.marker"), QStringLiteral("map.floor3"),
          QStringLiteral("map.page_list")};
}

QWidget* buildMapSample(const QString& name) {
  // Unknown names return null before any data is loaded.
  if (!mapSampleNames().contains(name)) return nullptr;
  if (!loadWikiSampleData()) return noMapData();
  const bool floor3 = name == QLatin1String("map.floor3");
  // 0 asks for the map with the most markers.
  const DataTDRow* row = sampleMapRow(floor3 ? 12 : 0);
  if (!row) return noMapData();
  std::vector<int> selected;
  std::int64_t linkedMarker = 0;
  if (name == QLatin1String("map.marker") || name == QLatin1String("map.page_list")) {
    // The first marker of the map whose loot type has items, as a marker link would open it.
    for (const DataTDRow* marker : *row->related("map_markers")) {
      const auto* id = std::get_if<std::int64_t>(&marker->id());
      const auto* loot = marker->getField("loot_type_id");
      const auto* lootType = loot ? std::get_if<std::int64_t>(loot) : nullptr;
      // A marker counts only when both its id and its loot type are int64 and the type is not a
      // built-in one.
      if (id && lootType && !MapPageModel::isBuiltInLootType(*lootType)) {
        // For "map.page_list" this selection is not used; that page gets only linkedMarker and
        // selects the type through its delegate.
        MapPageModel::addMarkerLink(selected, *id);
        linkedMarker = *id;
        break;
      }
    }
  }
  if (name == QLatin1String("map.page_list")) return mapPageWithList(*row, linkedMarker);
  // Floor 2 is the third floor, since the switcher labels index i as i + 1.
  return new MapSamplePage(*row, floor3 ? 2 : 0, selected);
}
