// The scene of the interactive map: loads the map's floor atlas and the marker icon atlas, builds
// two sprite batches (the floor picture below, the marker icons above), applies the controller's
// events, fits the camera to the floor picture and plays the pulse of highlighted markers.
//
// The whole scene is rebuilt on every event; events that arrive before both atlases have loaded
// only change the state, and the first rebuild after loading applies them. The camera is fitted
// once after loading and after each "reset", so the user's pans and zooms survive rebuilds.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "base/kit_models/gesture_transformable_data.h"
#include "domain/wiki/pages/map_math.h"
#include "ui/sprites/root_node.h"
#include "ui/sprites/sprite_sheet.h"
#include "ui/sprites/sprite_widget.h"

class GestureTransformableStream;
class MapController;
class MapEventStream;
class Sprite;

class TestMap : public SpriteWidget {
  Q_OBJECT

 public:
  enum PulseState { idle = 0, pulsePending = 1, focusing = 2 };

  // Atlases are read below `assetRoot` (empty: the installed asset folder).
  TestMap(std::shared_ptr<MapController> controller, MapEventStream* events,
          GestureTransformableStream* gestureEvents, QString assetRoot = {}, QWidget* parent = nullptr);
  ~TestMap() override;

  // Random whole numbers 0–999 for the pulse delays (default: a seeded generator).
  void setRandomSource(std::function<int()> source) { random_ = std::move(source); }

  // Applies one event text (what the event stream delivers).
  void handleEvent(const QString& text);
  void rebuild();

  RootNode& rootNode() { return root_; }
  bool loaded() const { return loaded_; }
  bool focused() const { return focused_; }
  int pulseState() const { return pulseState_; }
  int floor() const { return floor_; }
  double iconScale() const { return iconScale_; }
  const std::vector<int>& markerIds() const { return markerIds_; }
  const SpriteSheet& layerMap() const { return layerMap_; }
  const SpriteSheet& layerIcons() const { return layerIcons_; }

 private:
  void atlasLoaded();
  void focusMap();
  void startPulse(Sprite& sprite, const MarkerDefine& marker);
  void postGesture(GestureTransformableData data);

  std::shared_ptr<MapController> controller_;
  QPointer<GestureTransformableStream> gestureEvents_;
  int mapId_;
  RootNode root_;
  int floor_ = 0;
  std::vector<int> markerIds_;
  double iconScale_ = 1.0;
  std::map<int, MapMath::Rect> mapRects_;
  int pulseState_ = idle;
  bool focused_ = false;
  bool loaded_ = false;
  int atlasesLoaded_ = 0;
  std::function<int()> random_;
  std::mt19937 generator_{20240611u};
  SpriteSheet layerMap_;
  SpriteSheet layerIcons_;
};
