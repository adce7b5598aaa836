/*
 * Turns each map operation into a JSON event object with nlohmann::json and passes its text to the
 * view's event stream; while no stream is attached, send drops the event.
 */
#include "features/wiki/pages/map/map_controller.h"

#include <nlohmann/json.hpp>

void MapController::send(const std::string& json) {
  if (sink) sink->add(QString::fromStdString(json));
}

void MapController::selectMarker(const std::vector<int>& lootTypes) {
  send(nlohmann::json{{"event", "selectMarker"}, {"markerIds", lootTypes}}.dump());
}

void MapController::changeFloor(int floor) {
  send(nlohmann::json{{"event", "changeFloor"}, {"floor", floor}}.dump());
}

void MapController::reset() {
  send(nlohmann::json{{"event", "reset"}}.dump());
}

void MapController::rebuild() {
  // rebuild goes out under the event name "refresh".
  send(nlohmann::json{{"event", "refresh"}}.dump());
}

void MapController::setZoom(QPointF translation, double scale) {
  send(nlohmann::json{
      {"event", "zoom"}, {"scale", scale}, {"posx", translation.x()}, {"posy", translation.y()}}
           .dump());
}
