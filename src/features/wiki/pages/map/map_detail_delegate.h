// The detail page of a game area map: the interactive map filling the drawer, with a locate
// button, the floor switcher and a pull-down list of the map's loot types over it; each loot type
// lists what it yields for the chosen rank, and selecting loot types (in the list or by tapping
// markers) highlights their markers. The footer beside the back button chooses the rank.
//
// One delegate serves every map page, so the open list, the floor and the rank carry over to the
// next map. The map view itself lives as long as its page: a rebuild of the page (a selection, the
// list opened, another rank) moves the page's map view into the new body instead of making a new
// one, so the map keeps its pan, zoom and loaded pictures, and only the overlays are rebuilt.
//
// A marker link ("&markerId=") adds the marker's loot type to the selection once, however often
// the drawer prepares the page again. Interface thread only.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <vector>

#include "base/kit_models/vec2.h"
#include "features/wiki/pages/detail/detail_delegate.h"

class IndexedScrollList;
class MapController;
class MapWidget;
struct CacheClassFactories;

class MapDetailDelegate : public DetailDelegate {
 public:
  MapDetailDelegate();
  ~MapDetailDelegate() override;

  std::shared_ptr<MapController> controller;
  std::int64_t mapRowId = 0;
  kit::Vec2 offset{255, 759};
  double layerScale = 0.92;
  int layerCount = 1;
  bool listOpen = false;
  int currentFloor = 0;
  std::vector<int> selectedLootTypes;
  // 0 low, 1 high, 2 master rank; read from the shared rank setting when the delegate is made.
  int rank = 0;

  void parseDelegateParams(const DetailParams& query) override;
  QWidget* buildFooter() override;
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
  std::string toString() const override;

  // What the page's controls do (public for tests, which call them as a tap would).
  // A tap on the map: a loot type toggles it, −1 clears the selection.
  void onMapTap(int lootType);
  // A tap on a loot entry of the list: toggles its type; the list is not scrolled.
  void onEntryTap(int lootType);
  // The list bar outside its reset text: opens or closes the list.
  void toggleList();
  // The reset text of the list bar.
  void resetSelection();
  void chooseFloor(int floor);
  void chooseRank(int newRank);

  // The views of the last build (null once gone).
  MapWidget* mapView() const;
  IndexedScrollList* lootList() const;

 private:
  void rebuildMap(const DataTDRow& row);
  // The map view of `context`'s previous build when it shows the same map, else a new one.
  MapWidget* takeMapView(QWidget* context);
  QWidget* buildOverlay();
  QWidget* buildBottomPanel();
  QWidget* buildList();
  QWidget* buildLocateButton();
  // Scrolls the loot list to the last selected type once it is laid out.
  void scrollToLastSelected();
  void changed();

  // Ends the callbacks the delegate posted when the cache drops it.
  QObject lifetime_;
  QPointer<MapWidget> map_;
  std::int64_t mapOfView_ = 0;
  QPointer<IndexedScrollList> list_;
};

// Registers MapDetailDelegate under its class name, ahead of the generic page.
void addMapDetailDelegate(CacheClassFactories& classes);
