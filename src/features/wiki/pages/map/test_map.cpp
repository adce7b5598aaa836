/*
 * Draws the map as sprites: the floor picture from a per-map atlas and the marker icons from a
 * shared icon atlas. Nothing is drawn until both atlases have loaded. JSON events from the stream
 * update the selection, the floor or the icon scale, and each change rebuilds the whole sprite
 * tree. A small state flow sets when highlighted markers pulse: a change marks pulses as pending,
 * the next rebuild starts them and goes back to idle. On the first focus with a selection the
 * state waits in focusing until the focus gesture completes, and the pulses then start at the next
 * rebuild.
 */
#include "features/wiki/pages/map/test_map.h"

#include <nlohmann/json.hpp>

#include "base/sdk/core/logger.h"
#include "features/wiki/pages/map/map_controller.h"
#include "features/wiki/pages/map/map_event_stream.h"
#include "ui/kit/gesture_transformable_stream.h"
#include "ui/sprites/plain/cubic_bezier.h"
#include "ui/sprites/plain/motion_delay.h"
#include "ui/sprites/plain/motion_sequence.h"
#include "ui/sprites/plain/motion_tween.h"
#include "ui/sprites/sprite.h"
#include "ui/sprites/sprite_batch_node.h"

namespace {

const Logger& mapLog() {
  return Logger::get("wiki.map");
}

QColor withAlpha(std::uint32_t argb, int alpha) {
  QColor c = QColor::fromRgba(argb);
  c.setAlpha(alpha);
  return c;
}

}  // namespace

TestMap::TestMap(std::shared_ptr<MapController> controller, MapEventStream* events,
                 GestureTransformableStream* gestureEvents, QString assetRoot, QWidget* parent)
    : SpriteWidget(nullptr, SpriteBoxTransformMode::nativePoints, parent),
      controller_(std::move(controller)),
      gestureEvents_(gestureEvents),
      mapId_(controller_->mapId),
      layerMap_(assetRoot),
      layerIcons_(assetRoot) {
  // The root is a member of this class: hand it to the box once it exists.
  setRootNode(&root_);
  // Values 0 to 999 feed MapMath::pulseDelay, so highlighted markers do not all pulse in step.
  random_ = [this] { return std::uniform_int_distribution<int>(0, 999)(generator_); };
  // Queued, so an event is handled after its sender returns. Without a stream the scene never gets
  // selection, floor or scale events.
  if (events) connect(events, &MapEventStream::event, this, &TestMap::handleEvent, Qt::QueuedConnection);
  // The atlas name uses the mapId read at construction; a later change to the controller's mapId
  // loads nothing new.
  layerMap_.loadFromJson("texturesheets/map" + QString::number(mapId_) + ".json", [this] { atlasLoaded(); });
  layerIcons_.loadFromJson("texturesheets/icons.json", [this] { atlasLoaded(); });
}

TestMap::~TestMap() {
  // Sprites are removed before the atlases they draw from are disposed, and the root is detached
  // only after that.
  root_.removeAllChildren();
  layerMap_.dispose();
  layerIcons_.dispose();
  setRootNode(nullptr);
}

void TestMap::atlasLoaded() {
  // Each atlas calls back once: the first call only counts, and the second marks the scene loaded
  // and draws it.
  if (++atlasesLoaded_ < 2) return;
  loaded_ = true;
  rebuild();
}

void TestMap::handleEvent(const QString& text) {
  // Parsing without exceptions gives a discarded value for bad text, which fails the object check
  // and is ignored.
  const nlohmann::json event = nlohmann::json::parse(text.toStdString(), nullptr, false);
  if (!event.is_object()) return;
  const auto name = event.find("event");
  if (name == event.end() || !name->is_string()) return;
  const std::string kind = name->get<std::string>();
  // A missing or non-numeric member keeps the fallback, so {"event":"changeFloor"} leaves the
  // floor as it is.
  auto number = [&](const char* member, double fallback) {
    const auto it = event.find(member);
    return it != event.end() && it->is_number() ? it->get<double>() : fallback;
  };
  if (kind == "selectMarker") {
    // The selection is replaced, not merged; ids that are not integers are skipped.
    markerIds_.clear();
    if (const auto ids = event.find("markerIds"); ids != event.end() && ids->is_array()) {
      for (const auto& id : *ids) {
        if (id.is_number_integer()) markerIds_.push_back(id.get<int>());
      }
    }
    pulseState_ = pulsePending;
    rebuild();
  } else if (kind == "changeFloor") {
    // A fractional floor is truncated, so 1.7 becomes floor 1.
    floor_ = static_cast<int>(number("floor", floor_));
    pulseState_ = pulsePending;
    rebuild();
  } else if (kind == "changeScale") {
    // Only the icon scale is read from this event.
    iconScale_ = number("scale", iconScale_);
    rebuild();
  } else if (kind == "refresh") {
    rebuild();
  } else if (kind == "reset") {
    // The next rebuild focuses the map again, as it did the first time.
    focused_ = false;
    pulseState_ = pulsePending;
    rebuild();
  } else if (kind == "zoom") {
    postGesture({{number("posx", 0), number("posy", 0)},
                 number("scale", 1),
                 GestureTransformableEvent::Update,
                 nullptr});
  }
}

void TestMap::rebuild() {
  // Events that arrive before both atlases load still update the state, and the first rebuild
  // after loading applies all of it.
  if (!loaded_) return;
  root_.removeAllChildren();
  const std::vector<MarkerDefine>& layers = controller_->layers;
  // An out-of-range floor leaves the scene empty, since the children were already removed.
  if (floor_ < 0 || static_cast<std::size_t>(floor_) >= layers.size()) return;

  // The floor picture, below the icons.
  auto floorBatch = std::make_unique<SpriteBatchNode>(&layerMap_);
  floorBatch->setBlendMode(SpriteBatchNode::BlendMode::modulate);
  const MarkerDefine& layer = layers[static_cast<std::size_t>(floor_)];
  const SpriteTexture* floorTexture = layerMap_.texture(layer.frameName);
  // Without the floor texture the scene stays empty; the floor batch and the icons are not added.
  if (!floorTexture) {
    mapLog().warning("texture not loaded: " + layer.frameName);
    return;
  }
  auto floorSprite = std::make_unique<Sprite>(floorTexture);
  floorSprite->setPosition(QPointF(layer.pos.x, layer.pos.y));
  floorSprite->setPivot(QPointF(0, 0));
  floorSprite->setScale(layer.scale);
  // The floor alpha depends only on whether anything is selected.
  floorSprite->setColor(withAlpha(layer.color, MapMath::floorAlpha(!markerIds_.empty())));
  const QRectF frame = floorTexture->frame();
  // The recorded rect is what focusMap fits into the view.
  mapRects_[mapId_] =
      MapMath::floorRect({frame.left(), frame.top(), frame.width(), frame.height()},
                         {floorTexture->source().left(), floorTexture->source().top()}, layer.scale);
  floorBatch->addChild(std::move(floorSprite));
  root_.addChild(std::move(floorBatch));

  // The marker icons, in list order.
  auto iconBatch = std::make_unique<SpriteBatchNode>(&layerIcons_);
  iconBatch->setBlendMode(SpriteBatchNode::BlendMode::modulate);
  for (const MarkerDefine& marker : controller_->markers) {
    // An empty frame name gives a sprite with no texture rather than a lookup.
    const SpriteTexture* texture = marker.frameName.empty() ? nullptr : layerIcons_.texture(marker.frameName);
    auto sprite = std::make_unique<Sprite>(texture);
    sprite->setPosition(QPointF(marker.pos.x, marker.pos.y));
    sprite->setPivot(QPointF(0.5, 0.5));
    const MapMath::MarkerLook look = MapMath::markerLook(marker, floor_, markerIds_, iconScale_);
    sprite->setScale(look.scale);
    sprite->setColor(withAlpha(marker.color, look.alpha));
    if (look.highlighted && pulseState_ == pulsePending) startPulse(*sprite, marker);
    iconBatch->addChild(std::move(sprite));
  }
  root_.addChild(std::move(iconBatch));

  // Pulses start only on the rebuild that finds them pending. A later rebuild, such as after a
  // scale change, remakes the sprites without restarting them.
  if (pulseState_ == pulsePending) pulseState_ = idle;
  if (!focused_) {
    focused_ = true;
    // With a selection, pulses wait until the focus gesture has finished.
    if (!markerIds_.empty()) pulseState_ = focusing;
    focusMap();
  }
}

void TestMap::startPulse(Sprite& sprite, const MarkerDefine& marker) {
  const double from = MapMath::pulseStartScale(marker, iconScale_);
  // The pulse grows to twice the marker's icon size: with iconScale_ 1 and marker.scale 0.5 it
  // ends at 1.0.
  const double to = iconScale_ * 2 * marker.scale;
  std::vector<std::unique_ptr<MotionInterval>> parts;
  parts.push_back(std::make_unique<MotionDelay>(MapMath::pulseDelay(random_())));
  Sprite* target = &sprite;
  parts.push_back(std::make_unique<MotionTween>([target](double s) { target->setScale(s); }, from, to,
                                                MapMath::kPulseSeconds, &CubicBezier::easeInOutCubic()));
  sprite.runMotion(std::make_unique<MotionSequence>(std::move(parts)));
}

void TestMap::focusMap() {
  const auto it = mapRects_.find(mapId_);
  // A 1024 square is assumed when no floor rect has been recorded for this map.
  const MapMath::Rect rect = it != mapRects_.end() ? it->second : MapMath::Rect{0, 0, 1024, 1024};
  const QSize laidOut = size();
  // Before layout the view is taken as 1000 × 1000.
  const kit::Vec2 view = laidOut.isEmpty() ? kit::Vec2{1000, 1000}
                                           : kit::Vec2{double(laidOut.width()), double(laidOut.height())};
  const MapMath::Transform fit = MapMath::focusRect(rect, view);
  QPointer<TestMap> self(this);
  // The QPointer skips the callback once the scene is gone. The callback only marks the pulses as
  // pending; they start at the next rebuild.
  postGesture({fit.translation, fit.scale, GestureTransformableEvent::Update, [self] {
                 if (self && self->pulseState_ == focusing) self->pulseState_ = pulsePending;
               }});
}

void TestMap::postGesture(GestureTransformableData data) {
  // Without a gesture stream, focus and zoom requests are dropped.
  if (!gestureEvents_) return;
  // Like the event texts, a record reaches the gesture layer after the sender has returned.
  QPointer<GestureTransformableStream> stream(gestureEvents_);
  // Bound to this scene as context, so the queued call is dropped if the scene is destroyed first,
  // and the stream's QPointer covers the stream being destroyed.
  QMetaObject::invokeMethod(
      this,
      [stream, data = std::move(data)] {
        if (stream) stream->add(data);
      },
      Qt::QueuedConnection);
}

#include "moc_test_map.cpp"
