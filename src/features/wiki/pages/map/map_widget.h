// The interactive area map: the kit's pan-and-zoom layer around the map scene (TestMap). It
// reports taps as the loot type of the nearest marker (or −1), zooms in or out on a double tap
// and tells the scene when the zoom crosses an icon-size band.
//
// The widget installs its event stream into the controller, so the page's operations reach the
// scene it shows. A pending atlas load or a running pulse keeps waits for a quiet interface
// waiting (snapshots show the map loaded and at rest).
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include "base/kit_models/vec2.h"

class GestureTransformable;
class GestureTransformableStream;
class MapController;
class MapEventStream;
class TestMap;

class MapWidget : public QWidget {
  Q_OBJECT

 public:
  // Atlases are read below `assetRoot` (empty: the installed asset folder).
  MapWidget(std::shared_ptr<MapController> controller, std::function<void(int lootType)> onSelect,
            QWidget* parent = nullptr, QString assetRoot = {});
  ~MapWidget() override;

  TestMap* scene() const { return scene_; }
  GestureTransformable* gestureLayer() const { return gesture_; }
  double scale() const { return scale_; }
  kit::Vec2 translation() const { return translation_; }
  double iconScale() const { return iconScale_; }
  double markerScale() const { return markerScale_; }

  // What the gesture layer reports (public for tests, which have no pointer to drive them).
  void scaleChanged(double scale);
  void tapped(QPointF viewPoint);
  void doubleTapped(QPointF viewPoint);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<MapController> controller_;
  std::function<void(int)> onSelect_;
  MapEventStream* events_;
  GestureTransformableStream* gestureStream_;
  TestMap* scene_;
  GestureTransformable* gesture_;
  double scale_ = 1.0;
  double iconScale_ = 1.0;
  double markerScale_ = 1.0;
  kit::Vec2 translation_;
};
