/*
 * Wraps the sprite scene (TestMap) in the kit's gesture layer and connects the two. The
 * constructor sets the controller's sink to this widget's event stream, which the scene listens
 * to, so controller calls reach the scene. Gesture records posted by the scene reach the layer
 * through the shared gesture stream. The layer's callbacks keep scale_ and translation_ current,
 * and tapped and doubleTapped use them to hit-test markers and to pick zoom targets.
 */
#include "features/wiki/pages/map/map_widget.h"

#include <nlohmann/json.hpp>

#include "domain/wiki/pages/map_math.h"
#include "features/wiki/pages/map/map_controller.h"
#include "features/wiki/pages/map/map_event_stream.h"
#include "features/wiki/pages/map/test_map.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/kit/gesture_transformable_stream.h"
#include "ui/kit/qt_vec2.h"
#include "ui/shell/ui_idle.h"
#include "ui/sprites/sprite_sheet.h"

namespace {

void addMapBusyCheck() {
  // The static initializer runs once per process, so the busy check is registered by the first
  // MapWidget only and covers every sprite sheet and sprite, not just this map.
  static const bool added = [] {
    UiIdle::addBusyCheck(
        [] { return SpriteSheet::pendingLoads() > 0 || SpriteWidget::anyVisibleInMotion(); });
    return true;
  }();
  (void)added;
}

}  // namespace

MapWidget::MapWidget(std::shared_ptr<MapController> controller, std::function<void(int)> onSelect,
                     QWidget* parent, QString assetRoot)
    : QWidget(parent),
      controller_(std::move(controller)),
      onSelect_(std::move(onSelect)),
      events_(new MapEventStream(this)),
      gestureStream_(new GestureTransformableStream(this)) {
  addMapBusyCheck();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Assignment replaces any earlier sink, so the controller's events go to the latest MapWidget
  // built on it.
  controller_->sink = events_;
  scene_ = new TestMap(controller_, events_, gestureStream_, std::move(assetRoot));
  // The size at construction is provisional; resizeEvent passes on the real geometry.
  gesture_ = new GestureTransformable(scene_, size(), this);
  gesture_->setStream(gestureStream_);
  // The scene is painted by the gesture layer, never shown itself: it ticks while the layer is
  // visible and asks the layer for repaints.
  scene_->setTickView(gesture_);
  connect(scene_, &SpriteWidget::repaintRequested, gesture_, &GestureTransformable::contentChanged);
  gesture_->onScale = [this](double s) { scaleChanged(s); };
  // Kept so taps and double taps can map view points with the same transform the layer shows.
  gesture_->onTranslate = [this](QPointF t) { translation_ = kit::toVec(t); };
  gesture_->onTap = [this](QPointF p) { tapped(p); };
  gesture_->onDoubleTap = [this](QPointF p) { doubleTapped(p); };
}

MapWidget::~MapWidget() = default;

void MapWidget::resizeEvent(QResizeEvent* event) {
  gesture_->setGeometry(rect());
  gesture_->setContentSize(size());
  QWidget::resizeEvent(event);
}

void MapWidget::scaleChanged(double s) {
  scale_ = s;
  const double icon = MapMath::iconScaleFor(s);
  const double marker = MapMath::markerScaleFor(s, controller_->minScale, controller_->maxScale);
  // Scale steps inside one band send nothing, so a pinch rebuilds the scene only when the icon or
  // marker scale actually changes.
  if (icon == iconScale_ && marker == markerScale_) return;
  iconScale_ = icon;
  markerScale_ = marker;
  events_->add(QString::fromStdString(
      nlohmann::json{{"event", "changeScale"}, {"scale", iconScale_}, {"markerScale", markerScale_}}.dump()));
}

void MapWidget::tapped(QPointF p) {
  const MarkerDefine* hit = MapMath::hitTest(controller_->markers, kit::toVec(p), {translation_, scale_});
  // No marker under the point reports −1, which callers treat as clearing the selection.
  if (onSelect_) onSelect_(hit ? hit->lootId : -1);
}

void MapWidget::doubleTapped(QPointF p) {
  const MapMath::Transform target = MapMath::doubleTapZoom(kit::toVec(p), {translation_, scale_});
  // The zoom goes through the controller rather than straight to the gesture layer.
  controller_->setZoom(kit::toPoint(target.translation), target.scale);
}

#include "moc_map_widget.cpp"
// The event stream is declared in its header alone; its moc code compiles with the map widget.
#include "moc_map_event_stream.cpp"
