// The map view on the offscreen platform: the scene over test atlases, its events and pulses,
// the gesture layer's callbacks and the floor switcher.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "features/wiki/pages/map/map_controller.h"
#include "features/wiki/pages/map/map_event_stream.h"
#include "features/wiki/pages/map/map_layer_widget.h"
#include "features/wiki/pages/map/map_widget.h"
#include "features/wiki/pages/map/test_map.h"
#include "support/pointer_input.h"
#include "support/scratch_folder.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/kit/gesture_transformable_stream.h"
#include "ui/sprites/atlas_fixture.h"
#include "ui/sprites/plain/motion_controller.h"
#include "ui/sprites/sprite.h"
#include "ui/sprites/sprite_batch_node.h"

namespace {

// Every marker gets the same colour and a scale of 0.25. An empty frame name gives a marker
// without an icon, which is how marker 5 is built.
MarkerDefine markerAt(int id, int lootId, double x, double y, int floor, std::string frame = "icon.png") {
  MarkerDefine m;
  m.id = id;
  m.lootId = lootId;
  m.pos = {x, y};
  m.frameName = std::move(frame);
  m.color = 0xFF3080C0;
  m.floor = floor;
  m.scale = 0.25;
  return m;
}

// Atlases of map 12 (two floors of 200 × 100) and of the icons (one 32 × 32 white picture).
class MapScene : public ::testing::Test {
 protected:
  // Each test gets a fresh folder. The floor atlas holds both 200 × 100 floor frames side by side
  // in one 400-wide image.
  void SetUp() override {
    const auto folder = freshTestFolder();
    root = QString::fromStdString(folder.string());
    QImage floors(400, 100, QImage::Format_ARGB32);
    floors.fill(QColor(40, 120, 60));
    writeAtlas(folder, "texturesheets/map12.json", "map12.png", floors,
               {{"map_012_IAM.png", 0, 0, 200, 100}, {"map_012_2_IAM.png", 200, 0, 200, 100}});
    QImage icons(32, 32, QImage::Format_ARGB32);
    icons.fill(Qt::white);
    writeAtlas(folder, "texturesheets/icons.json", "icons.png", icons, {{"icon.png", 0, 0, 32, 32}});

    controller = std::make_shared<MapController>();
    controller->mapId = 12;
    controller->minScale = 0.5;
    controller->maxScale = 2.0;
    // There is one layer per floor. Scale 2 makes each 200 × 100 frame cover 400 × 200, the floor
    // rectangle the focus and fit checks rely on.
    for (int i = 0; i < 2; ++i) {
      MarkerDefine layer;
      layer.id = i + 1;
      layer.frameName = i == 0 ? "map_012_IAM.png" : "map_012_2_IAM.png";
      layer.floor = i;
      layer.scale = 2;
      controller->layers.push_back(layer);
    }
    // The tests index icons in this order: icon 0 is marker 1 and icon 4 is the frameless marker
    // 5. Loot 5 sits on markers 1 (floor 0) and 4 (floor 1), and loot 6 on markers 2 (floor 0) and
    // 3 (floor 1).
    controller->markers = {markerAt(1, 5, 50, 50, 0), markerAt(2, 6, 100, 50, 0), markerAt(3, 6, 150, 50, 1),
                           markerAt(4, 5, 300, 150, 1), markerAt(5, 8, 20, 20, 0, "")};
  }

  // Child 0 of the root is the floor batch and child 1 is the marker batch. The function returns
  // null when the index is past the root's children.
  static SpriteBatchNode* batch(TestMap& scene, std::size_t i) {
    const auto& children = scene.rootNode().children();
    return i < children.size() ? children[i]->asBatchNode() : nullptr;
  }
  // The static_cast is unchecked and requires the marker batch to exist.
  static Sprite* icon(TestMap& scene, std::size_t i) {
    return static_cast<Sprite*>(batch(scene, 1)->children()[i].get());
  }
  static int alphaOf(const Sprite* s) { return s->color()->alpha(); }

  QString root;
  std::shared_ptr<MapController> controller;
};

TEST_F(MapScene, SelectionSentBeforeTheAtlasesLoadIsAppliedWithItsPulse) {
  MapEventStream events;
  GestureTransformableStream gestures;
  std::vector<GestureTransformableData> records;
  QObject::connect(&gestures, &GestureTransformableStream::record,
                   [&records](const GestureTransformableData& d) { records.push_back(d); });
  controller->sink = &events;
  TestMap scene(controller, &events, &gestures, root);
  scene.resize(400, 200);
  scene.setRandomSource([] { return 0; });
  // The 5 is a loot id, so markers 1 and 4, which are icons 0 and 3, should pulse.
  controller->selectMarker({5});
  // The wait covers both the atlas load and the focus request, which reaches the gesture stream as
  // one record.
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.loaded() && !records.empty(); }));
  EXPECT_EQ(scene.markerIds(), std::vector<int>{5});
  ASSERT_NE(batch(scene, 1), nullptr);
  // The highlighted markers pulse; the others do not.
  for (std::size_t i : {0u, 3u}) {
    ASSERT_NE(icon(scene, i)->motionController(), nullptr) << i;
    EXPECT_FALSE(icon(scene, i)->motionController()->empty()) << i;
  }
  EXPECT_EQ(icon(scene, 1)->motionController(), nullptr);
  EXPECT_EQ(scene.pulseState(), TestMap::focusing);
  // The focus fits the 400 × 200 floor rectangle into the view.
  ASSERT_EQ(records.size(), 1u);
  // A 400 × 200 floor in a 400 × 200 view fits at scale 1.
  EXPECT_DOUBLE_EQ(records[0].scale, 1.0);
  // Completing the focus moves the scene to pulsePending, where the pulse waits for the next
  // rebuild.
  records[0].onDone();
  EXPECT_EQ(scene.pulseState(), TestMap::pulsePending);
  // The next rebuild plays the pulse again and settles.
  controller->rebuild();
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.pulseState() == TestMap::idle; }));
  EXPECT_FALSE(icon(scene, 0)->motionController()->empty());
}

TEST_F(MapScene, SelectionDimsTheFloorAndTheOtherMarkers) {
  MapEventStream events;
  controller->sink = &events;
  TestMap scene(controller, &events, nullptr, root);
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.loaded(); }));
  auto floorAlpha = [&] { return alphaOf(static_cast<Sprite*>(batch(scene, 0)->children()[0].get())); };
  EXPECT_EQ(floorAlpha(), 255);
  EXPECT_EQ(alphaOf(icon(scene, 0)), 255);
  // Before any selection, a marker on another floor is drawn at alpha 51.
  EXPECT_EQ(alphaOf(icon(scene, 2)), 51);

  controller->selectMarker({5});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !scene.markerIds().empty(); }));
  EXPECT_EQ(floorAlpha(), 128);
  EXPECT_EQ(alphaOf(icon(scene, 0)), 255);  // selected, this floor
  EXPECT_EQ(alphaOf(icon(scene, 1)), 100);  // other type, this floor
  EXPECT_EQ(alphaOf(icon(scene, 2)), 20);   // other type, other floor
  EXPECT_EQ(alphaOf(icon(scene, 3)), 51);   // selected, other floor
  EXPECT_DOUBLE_EQ(icon(scene, 1)->scaleX(), 1.0 * 0.25);

  // On floor 1, marker 3 becomes "other type, this floor" and is drawn at alpha 100.
  controller->changeFloor(1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.floor() == 1; }));
  EXPECT_EQ(alphaOf(icon(scene, 2)), 100);
  EXPECT_EQ(static_cast<Sprite*>(batch(scene, 0)->children()[0].get())->texture()->name(),
            "map_012_2_IAM.png");

  // The floor is still 1, so marker 1 now counts as on another floor and falls to 51.
  controller->selectMarker({});
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.markerIds().empty(); }));
  EXPECT_EQ(floorAlpha(), 255);
  EXPECT_EQ(alphaOf(icon(scene, 0)), 51);
}

TEST_F(MapScene, MissingPicturesLeaveTheSceneOrTheMarkerEmpty) {
  MapEventStream events;
  controller->sink = &events;
  TestMap scene(controller, &events, nullptr, root);
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.loaded(); }));
  // The marker without icon is in the batch but draws nothing.
  EXPECT_EQ(batch(scene, 1)->children().size(), 5u);
  EXPECT_EQ(icon(scene, 4)->texture(), nullptr);
  // Grabbing renders the scene and fills the batch cache, which has 4 transforms, one per marker
  // with a texture.
  scene.grab();
  EXPECT_EQ(batch(scene, 1)->cache().transforms.size(), 4u);

  controller->changeFloor(2);  // no such floor
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.floor() == 2; }));
  EXPECT_TRUE(scene.rootNode().children().empty());

  // Renaming the frame to a picture that does not exist leaves floor 0 empty as well.
  controller->layers[0].frameName = "map_012_9_IAM.png";
  controller->changeFloor(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.floor() == 0; }));
  EXPECT_TRUE(scene.rootNode().children().empty());
}

TEST_F(MapScene, UnknownEventsAndMembersAreIgnored) {
  // The scene is built without event or gesture streams, and events are fed to it directly.
  TestMap scene(controller, nullptr, nullptr, root);
  ASSERT_TRUE(QTest::qWaitFor([&] { return scene.loaded(); }));
  for (const char* text : {"", "[]", "{\"event\": 3}", "{\"event\": \"dance\"}", "not json",
                           "{\"event\": \"selectMarker\", \"markerIds\": [5, \"x\"], \"extra\": 1}"}) {
    scene.handleEvent(text);
  }
  // Only the last text applies: its 5 is kept, while "x" and the extra member are skipped. The
  // malformed texts before it change nothing.
  EXPECT_EQ(scene.markerIds(), std::vector<int>{5});
}

TEST_F(MapScene, ZoomBandsSendChangeScaleOnlyOnAChange) {
  MapWidget view(controller, nullptr, nullptr, root);
  std::vector<QString> sent;
  QObject::connect(controller->sink.data(), &MapEventStream::event,
                   [&sent](const QString& t) { sent.push_back(t); });
  // Crossing into a new band sends one changeScale event and sets the icon scale to 0.35.
  view.scaleChanged(1.25);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].indexOf("\"changeScale\""), -1);
  EXPECT_DOUBLE_EQ(view.iconScale(), 0.35);
  // 1.3 stays in the same band, so nothing is sent.
  view.scaleChanged(1.3);
  EXPECT_EQ(sent.size(), 1u);
  view.scaleChanged(2.1);  // above maxScale 2.0? no: 2.1 > 2.0 changes the marker scale
  EXPECT_EQ(sent.size(), 2u);
  EXPECT_DOUBLE_EQ(view.markerScale(), 0.5);
  // Each of the three band changes sent exactly one event.
  view.scaleChanged(0.5);
  EXPECT_DOUBLE_EQ(view.markerScale(), 2.0);
  EXPECT_DOUBLE_EQ(view.iconScale(), 0.7);
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(MapScene, MapFitsItsFloorPulsesAndReportsTaps) {
  std::vector<int> taps;
  // The callback records the loot id of each tap, and -1 stands for a tap near no marker.
  MapWidget view(
      controller, [&taps](int loot) { taps.push_back(loot); }, nullptr, root);
  view.resize(400, 300);
  view.show();
  // The first fit reports its scale, which crosses into the 0.7 icon band.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.scene()->loaded() && view.iconScale() == 0.7; }));
  // The 400 × 200 floor fits the width; the height is centred.
  EXPECT_DOUBLE_EQ(view.scale(), 1.0);
  EXPECT_DOUBLE_EQ(view.translation().x, 0);
  // The view is 300 high and the floor 200, so the floor is centred with (300 − 200) / 2 = 50
  // above it.
  EXPECT_DOUBLE_EQ(view.translation().y, 50);

  // Marker 1 at (50, 50) lands on screen at (50, 100) after the 50 offset, so (60, 100) is 10 to
  // its right and reports loot 5.
  view.tapped(QPointF(50 * 1.0 + 10, 50 + 50));  // 10 from marker 1
  // (5, 5) lies above the floor's top edge at 50, far from marker 5 at screen (20, 70), so it
  // reports -1.
  view.tapped(QPointF(5, 5));
  EXPECT_EQ(taps, (std::vector<int>{5, -1}));

  controller->selectMarker({6});
  // The first wait sees the pulse start and the second waits up to 3000 ms for every motion to
  // end.
  ASSERT_TRUE(QTest::qWaitFor([&] { return SpriteWidget::anyVisibleInMotion(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !SpriteWidget::anyVisibleInMotion(); }, 3000));
  // At rest the highlighted marker is twice its size.
  EXPECT_DOUBLE_EQ(icon(*view.scene(), 1)->scaleX(), 0.7 * 2 * 0.25);

  // A double tap zooms in around the pointer; reset fits the floor again.
  view.doubleTapped(QPointF(200, 150));
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.gestureLayer()->model().scale() == 1.3; }));
  controller->reset();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.gestureLayer()->model().scale() == 1.0; }));
  // The floor shows through the gesture layer: its green where no marker is, once nothing is
  // highlighted.
  controller->selectMarker({});
  ASSERT_TRUE(QTest::qWaitFor([&] { return view.scene()->markerIds().empty(); }));
  const QImage shot = view.grab().toImage();
  // (380, 240) lies inside the floor band, which spans 50 to 250, and away from every marker.
  EXPECT_EQ(shot.pixelColor(380, 240), QColor(40, 120, 60));
}

TEST_F(MapScene, FloorSwitcherReportsTheFloorUnderThePointer) {
  std::vector<int> chosen;
  // Each case gives the floor count, the current floor, the press height and the floor expected,
  // where -1 means nothing is reported.
  const struct {
    int count, current, y, expected;
  } cases[] = {{3, 0, 70, 2}, {2, 0, 70, 1}, {1, 0, 70, -1}, {3, 2, 70, -1}, {3, 2, 10, 0}};
  for (const auto& c : cases) {
    chosen.clear();
    MapLayerWidget floors([&chosen](int f) { chosen.push_back(f); }, c.current, c.count);
    // The switcher keeps an 80 × 89 size whatever the floor count.
    EXPECT_EQ(floors.size(), QSize(80, 89));
    // A press on the current floor, or on a band with no floor, reports nothing: see the cases
    // with one floor and with current floor 2.
    sendMouse(&floors, QEvent::MouseButtonPress, QPoint(40, c.y));
    EXPECT_EQ(chosen, c.expected < 0 ? std::vector<int>{} : std::vector<int>{c.expected})
        << c.count << " " << c.y;
  }
  // Dragging down across the bands.
  chosen.clear();
  MapLayerWidget floors([&chosen](int f) { chosen.push_back(f); }, 0, 3);
  // The press lands on floor 0, which is current, so only the move to 30 reports a floor.
  sendMouse(&floors, QEvent::MouseButtonPress, {40, 10});
  sendMouse(&floors, QEvent::MouseMove, {40, 30});
  EXPECT_EQ(chosen, std::vector<int>{1});
}

}  // namespace
