/*
 * Copies the map id and floor layers from the model into the controller, fixes the scale limits at
 * 0.5 to 2.0, and builds the markers with colours looked up by position.
 */
#include "features/wiki/pages/map/map_controller_fill.h"

#include "domain/wiki/pages/map_page_model.h"
#include "features/wiki/pages/map/map_controller.h"
#include "ui/kit/shared_widgets.h"

void fillMapController(MapController& controller, const DataTDRow& mapRow) {
  const MapPageModel::MapParams params = MapPageModel::params(mapRow);
  controller.mapId = params.mapId;
  controller.minScale = 0.5;
  controller.maxScale = 2.0;
  controller.layers = MapPageModel::floorLayers(params);
  // An unreadable colour is white (the kit logs it once).
  controller.markers =
      MapPageModel::markers(mapRow, params.offset, [](std::int64_t position) -> std::uint32_t {
        // A position outside 0..INT32_MAX becomes -1 before the lookup, so the 64-bit value is
        // never narrowed.
        const bool fits = position >= 0 && position <= INT32_MAX;
        return shared_widgets::getGameColorById(fits ? static_cast<int>(position) : -1).rgba();
      });
}
