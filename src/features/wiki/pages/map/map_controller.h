// The handle of one interactive map view: what the map page fills (map id, scale limits, markers,
// floor layers) and the operations it sends to the view as JSON event texts.
//
// The view reads the fields when it is built and on every scene rebuild (the lists are shared,
// not copied). While no view is there the operations are dropped: the page only calls them while
// its map is shown.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QPointer>

#include <vector>

#include "domain/wiki/pages/map_marker_define.h"
#include "features/wiki/pages/map/map_event_stream.h"

class MapController {
 public:
  int mapId = 1;
  double minScale = 0.3;
  double maxScale = 1.3;
  std::vector<MarkerDefine> markers;  // drawing and hit-test order
  std::vector<MarkerDefine> layers;   // one per floor, by floor index

  // The event stream of the view that shows this controller; set by the view.
  QPointer<MapEventStream> sink;

  // Loot types to highlight ({"event": "selectMarker", "markerIds": […]}).
  void selectMarker(const std::vector<int>& lootTypes);
  void changeFloor(int floor);
  // Fits the floor picture again and replays the pulse of highlighted markers.
  void reset();
  // Rebuilds the scene ({"event": "refresh"}).
  void rebuild();
  // Sets the pan-and-zoom transform at once.
  void setZoom(QPointF translation, double scale);

 private:
  void send(const std::string& json);
};
