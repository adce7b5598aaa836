// The sprite scene graph: order, transforms, the box's modes, batches, motions, repaints and the
// frames a widget takes.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "atlas_fixture.h"
#include "support/scratch_folder.h"
#include "ui/kit/animation_ticker.h"
#include "ui/sprites/plain/motion_controller.h"
#include "ui/sprites/plain/motion_tween.h"
#include "ui/sprites/root_node.h"
#include "ui/sprites/sprite.h"
#include "ui/sprites/sprite_batch_node.h"
#include "ui/sprites/sprite_box.h"
#include "ui/sprites/sprite_sheet.h"
#include "ui/sprites/sprite_widget.h"

namespace {

// A node that records when it paints.
class RecordingNode : public Node {
 public:
  // Holds a reference to the log, so the log must outlive the node. paint only appends the name,
  // which makes the order of paint calls visible.
  RecordingNode(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  void paint(QPainter&) override { log_.push_back(name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// One atlas of 64 × 64 white pictures "a.png", "b.png", "c.png" side by side.
class SceneGraph : public ::testing::Test {
 protected:
  // Loading is asynchronous and ends in the callback. qWaitFor runs the event loop until the
  // callback has run, and the assert stops the test if it never does.
  void SetUp() override {
    const auto folder = freshTestFolder();
    QImage image(192, 64, QImage::Format_ARGB32);
    image.fill(Qt::white);
    writeAtlas(folder, "t/white.json", "white.png", image,
               {{"a.png", 0, 0, 64, 64}, {"b.png", 64, 0, 64, 64}, {"c.png", 128, 0, 64, 64}});
    // The sheet's root is the fresh folder, and the JSON path given to loadFromJson is relative to
    // it.
    sheet = std::make_unique<SpriteSheet>(QString::fromStdString(folder.string()));
    bool done = false;
    sheet->loadFromJson("t/white.json", [&done] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  }

  // Tests that read pixels convert the result to ARGB32 first, since this canvas is premultiplied.
  QImage paint(SpriteBox& box, QSize size, QColor background = Qt::white) {
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(background);
    QPainter painter(&canvas);
    box.paint(painter);
    return canvas;
  }

  std::unique_ptr<SpriteSheet> sheet;
};

// A parent paints before its children, and siblings paint in the order added. A batch's cache
// lists rectangles in that same order, each one the sprite's frame in the atlas, 64 apart.
TEST_F(SceneGraph, ChildrenAreDrawnAndCollectedInTheOrderAdded) {
  std::vector<std::string> log;
  RootNode root;
  auto* parent = root.addChild(std::make_unique<RecordingNode>("P", log));
  for (const char* name : {"A", "B", "C"}) parent->addChild(std::make_unique<RecordingNode>(name, log));
  SpriteBox box(&root);
  box.performLayout(QSizeF(100, 100));
  paint(box, QSize(100, 100));
  EXPECT_EQ(log, (std::vector<std::string>{"P", "A", "B", "C"}));

  auto* batch = root.addChild(std::make_unique<SpriteBatchNode>(sheet.get()));
  for (const char* name : {"a.png", "b.png", "c.png"})
    batch->addChild(std::make_unique<Sprite>(sheet->texture(name)));
  paint(box, QSize(100, 100));
  ASSERT_EQ(batch->cache().rects.size(), 3u);
  EXPECT_EQ(batch->cache().rects[0].left(), 0);
  EXPECT_EQ(batch->cache().rects[1].left(), 64);
  EXPECT_EQ(batch->cache().rects[2].left(), 128);
  EXPECT_EQ(batch->children()[2]->addedOrder(), 3);
}

// Size 10 with pivot 0.5 puts the node at −5 to 5 on each axis. The low edges count as inside and
// the high edges do not.
TEST_F(SceneGraph, PivotAtTheCentreContainsTheHalfOpenSquare) {
  NodeWithSize node(QSizeF(10, 10), QPointF(0.5, 0.5));
  EXPECT_TRUE(node.isPointInside(QPointF(-5, -5)));
  EXPECT_TRUE(node.isPointInside(QPointF(4.999, 4.999)));
  EXPECT_FALSE(node.isPointInside(QPointF(5, 0)));
  EXPECT_FALSE(node.isPointInside(QPointF(0, 5)));
  EXPECT_FALSE(node.isPointInside(QPointF(-5.001, 0)));
}

// The box is 200 × 100 and the root 100 × 100. stretch scales 2 by 1. scaleToFit takes the smaller
// factor, 1, and centres with (200 − 100) / 2 = 50. letterbox takes the larger factor, 2, and
// centres with (100 − 200) / 2 = −50. fixedWidth scales by 200 / 100 and sets the root's height to
// 100 / 2 = 50. fixedHeight scales by 100 / 100 and widens the root to 200.
TEST_F(SceneGraph, TransformModesMapTheRootOntoTheBox) {
  const struct {
    SpriteBoxTransformMode mode;
    double scaleX, scaleY, offsetX, offsetY;
    QSizeF rootSize;
  } cases[] = {
      {SpriteBoxTransformMode::nativePoints, 1, 1, 0, 0, {100, 100}},
      {SpriteBoxTransformMode::stretch, 2, 1, 0, 0, {100, 100}},
      {SpriteBoxTransformMode::scaleToFit, 1, 1, 50, 0, {100, 100}},
      {SpriteBoxTransformMode::letterbox, 2, 2, 0, -50, {100, 100}},
      {SpriteBoxTransformMode::fixedWidth, 2, 2, 0, 0, {100, 50}},
      {SpriteBoxTransformMode::fixedHeight, 1, 1, 0, 0, {200, 100}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh root, since fixedWidth and fixedHeight resize the root.
    RootNode root;
    root.setSize(QSizeF(100, 100));
    SpriteBox box(&root, c.mode);
    box.performLayout(QSizeF(200, 100));
    const QTransform& m = box.transformMatrix();
    EXPECT_DOUBLE_EQ(m.m11(), c.scaleX) << int(c.mode);
    EXPECT_DOUBLE_EQ(m.m22(), c.scaleY) << int(c.mode);
    EXPECT_DOUBLE_EQ(m.dx(), c.offsetX) << int(c.mode);
    EXPECT_DOUBLE_EQ(m.dy(), c.offsetY) << int(c.mode);
    EXPECT_EQ(root.size(), c.rootSize) << int(c.mode);
  }
}

TEST_F(SceneGraph, NodeMatricesComposeAndInvert) {
  RootNode root;
  auto* outer = root.addChild(std::make_unique<Node>());
  outer->setPosition(QPointF(10, 20));
  outer->setScale(2);
  auto* inner = outer->addChild(std::make_unique<NodeWithSize>(QSizeF(4, 4)));
  inner->setPosition(QPointF(5, 5));
  SpriteBox box(&root, SpriteBoxTransformMode::scaleToFit);
  root.setSize(QSizeF(100, 100));
  box.performLayout(QSizeF(200, 100));  // offset (50, 0)
  // Trace of (1, 1): adding inner's position (5, 5) gives (6, 6), outer's scale gives (12, 12),
  // outer's position gives (22, 32), and the box offset gives (72, 32). The inverse on the next
  // line maps that back.
  EXPECT_EQ(inner->nodeToBoxMatrix().map(QPointF(1, 1)), QPointF(50 + 10 + 2 * 6, 20 + 2 * 6));
  EXPECT_EQ(inner->convertPointToNodeSpace(QPointF(72, 32)), QPointF(1, 1));
  outer->setPosition(QPointF(0, 0));  // discards the subtree's matrices
  // With outer at the origin the same point now comes out at (62, 12), so the conversion uses the
  // new position rather than the old matrix.
  EXPECT_EQ(inner->convertPointToNodeSpace(QPointF(62, 12)), QPointF(1, 1));
}

TEST_F(SceneGraph, BatchPlacesASpriteByItsPositionScaleAndPivot) {
  RootNode root;
  auto* batch = root.addChild(std::make_unique<SpriteBatchNode>(sheet.get()));
  auto* sprite = batch->addChild(std::make_unique<Sprite>(sheet->texture("a.png")));
  sprite->setPosition(QPointF(100, 100));
  sprite->setPivot(QPointF(0.5, 0.5));
  sprite->setScale(0.25);
  SpriteBox box(&root);
  box.performLayout(QSizeF(200, 200));
  paint(box, QSize(200, 200));
  ASSERT_EQ(batch->cache().transforms.size(), 1u);
  const AtlasTransform& t = batch->cache().transforms[0];
  // Position 100 less pivot 0.5 × frame 64 × scale 0.25 = 8 gives 92 on each axis.
  EXPECT_DOUBLE_EQ(t.translateX, 92);
  EXPECT_DOUBLE_EQ(t.translateY, 92);
  EXPECT_DOUBLE_EQ(t.anchorX, 0.5);
  EXPECT_DOUBLE_EQ(t.scale, 0.25);
  // The anchor counts in source pixels: the top-left lands at 92 − 0.25 × 0.5.
  EXPECT_DOUBLE_EQ(t.translateX - t.scale * t.anchorX, 91.875);
  // A sprite with no colour set adds no entry to colors.
  EXPECT_TRUE(batch->cache().colors.empty());
}

// The white texture tinted red at alpha 100 must match red blended over the white canvas. Green
// and blue are 255 × (1 − 100 / 255) = 155, allowed to be off by 2 for rounding.
TEST_F(SceneGraph, ModulatedTintOverWhite) {
  RootNode root;
  auto* batch = root.addChild(std::make_unique<SpriteBatchNode>(sheet.get()));
  batch->setBlendMode(SpriteBatchNode::BlendMode::modulate);
  auto* sprite = batch->addChild(std::make_unique<Sprite>(sheet->texture("a.png")));
  sprite->setColor(QColor(255, 0, 0, 100));
  SpriteBox box(&root);
  box.performLayout(QSizeF(100, 100));
  const QImage canvas = paint(box, QSize(100, 100)).convertToFormat(QImage::Format_ARGB32);
  // Red at alpha 100 over white: (255, 155, 155).
  const QRgb inside = canvas.pixel(30, 30);
  EXPECT_EQ(qRed(inside), 255);
  EXPECT_NEAR(qGreen(inside), 155, 2);
  EXPECT_NEAR(qBlue(inside), 155, 2);
  EXPECT_EQ(canvas.pixel(80, 80), qRgb(255, 255, 255));  // outside the 64 × 64 picture
}

// A sprite with no texture paints a red box over its size. A sprite with a texture outside a batch
// paints itself with its colour, so the white b.png shows blue.
TEST_F(SceneGraph, SpriteOutsideABatchPaintsItselfOrARedBox) {
  RootNode root;
  auto* missing = root.addChild(std::make_unique<Sprite>(nullptr));
  missing->setPosition(QPointF(10, 10));
  missing->setSize(QSizeF(10, 10));  // pivot (0.5, 0.5): covers 5..15
  auto* tinted = root.addChild(std::make_unique<Sprite>(sheet->texture("b.png")));
  tinted->setPosition(QPointF(40, 0));
  tinted->setColor(QColor(0, 0, 255));
  SpriteBox box(&root);
  box.performLayout(QSizeF(120, 100));
  const QImage canvas = paint(box, QSize(120, 100)).convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(canvas.pixel(6, 6), qRgb(255, 0, 0));
  // (16, 16) lies outside both sprites, so the white background shows there.
  EXPECT_EQ(canvas.pixel(16, 16), qRgb(255, 255, 255));
  EXPECT_EQ(canvas.pixel(70, 30), qRgb(0, 0, 255));
}

TEST_F(SceneGraph, MotionsRunOnlyAfterLayoutAndStopWithTheirNodes) {
  RootNode root;
  std::vector<double> values;
  auto* node = root.addChild(std::make_unique<Node>());
  node->runMotion(std::make_unique<MotionTween>([&values](double v) { values.push_back(v); }, 0, 1, 1));
  SpriteBox box(&root);
  box.attach();
  box.frame(0);
  // Before performLayout the frames step no motion; only the start value that runMotion applied is
  // logged.
  box.frame(500'000);
  EXPECT_EQ(values, std::vector<double>{0});  // not laid out: no step
  box.performLayout(QSizeF(10, 10));
  box.frame(600'000);  // the first step after starting keeps progress 0
  // 250 000 after the previous frame gives progress 0.25 of the one-second tween, so frame counts
  // time in microseconds.
  box.frame(850'000);
  EXPECT_DOUBLE_EQ(values.back(), 0.25);
  EXPECT_TRUE(box.hasRunningMotions());
  // Removing the node stops its motion: later frames apply nothing, and the box reports no running
  // motion.
  root.removeAllChildren();
  const std::size_t seen = values.size();
  box.frame(900'000);
  EXPECT_EQ(values.size(), seen);
  EXPECT_FALSE(box.hasRunningMotions());
}

TEST_F(SceneGraph, FirstFrameAfterAttachingStepsByZero) {
  RootNode root;
  std::vector<double> values;
  auto* node = root.addChild(std::make_unique<Node>());
  SpriteBox box(&root);
  box.performLayout(QSizeF(10, 10));
  box.attach();
  node->runMotion(std::make_unique<MotionTween>([&values](double v) { values.push_back(v); }, 0, 1, 1));
  box.frame(5'000'000);  // the first frame: dt 0, and the tween's own first step
  EXPECT_DOUBLE_EQ(values.back(), 0);
  // Detaching and attaching again must not count the time in between. The gap from 5 s to 20 s
  // adds nothing, and only the final 0.5 s moves the tween, to 0.5.
  box.detach();
  box.frame(10'500'000);
  box.attach();
  box.frame(20'000'000);  // first frame after attaching again: dt 0
  EXPECT_DOUBLE_EQ(values.back(), 0);
  box.frame(20'500'000);
  EXPECT_DOUBLE_EQ(values.back(), 0.5);
}

TEST_F(SceneGraph, AStillSceneAsksForNoRepaintAndAPulseRepaintsUntilItEnds) {
  RootNode root;
  auto* batch = root.addChild(std::make_unique<SpriteBatchNode>(sheet.get()));
  batch->setBlendMode(SpriteBatchNode::BlendMode::modulate);
  std::vector<Sprite*> sprites;
  for (int i = 0; i < 50; ++i) {
    auto* s = batch->addChild(std::make_unique<Sprite>(sheet->texture("c.png")));
    s->setPosition(QPointF(i * 3, i * 2));
    // 10 × i % 255 keeps red in range; for i = 49 it is 490 % 255 = 235.
    s->setColor(QColor(10 * i % 255, 200, 30));
    sprites.push_back(s);
  }
  SpriteBox box(&root);
  box.attach();
  box.performLayout(QSizeF(300, 200));
  paint(box, QSize(300, 200));
  const int before = box.repaintRequests();
  std::int64_t now = 0;
  // 120 frames of 16 667 µs, about two seconds at 60 Hz, with nothing moving.
  for (int i = 0; i < 120; ++i) box.frame(now += 16'667);
  EXPECT_EQ(box.repaintRequests(), before);
  EXPECT_FALSE(box.needsPaint());

  Sprite* pulsing = sprites[7];
  // The scale tweens from 2 to 1 over 0.5 s, and each frame while it runs must ask for a repaint.
  pulsing->runMotion(std::make_unique<MotionTween>([pulsing](double s) { pulsing->setScale(s); }, 2, 1, 0.5));
  int frames = 0;
  // The cap of 100 frames ends the loop if the motion never finishes. At 16 667 µs a frame, 0.5 s
  // is about 30 frames, hence the lower bound below.
  while (box.hasRunningMotions() && frames < 100) {
    paint(box, QSize(300, 200));
    const int requests = box.repaintRequests();
    box.frame(now += 16'667);
    EXPECT_GT(box.repaintRequests(), requests) << "frame " << frames;
    ++frames;
  }
  EXPECT_GE(frames, 30);
  EXPECT_LT(frames, 100);
  paint(box, QSize(300, 200));
  const int after = box.repaintRequests();
  // Once the tween has ended and its last state is painted, further frames ask for no repaint.
  for (int i = 0; i < 10; ++i) box.frame(now += 16'667);
  EXPECT_EQ(box.repaintRequests(), after);
}

// A shown widget over a still scene takes no frames (the kit's clock stops); a motion started
// later gets its frames until it ends.
TEST_F(SceneGraph, AWidgetTakesFramesOnlyWhileAMotionRuns) {
  RootNode root;
  auto* sprite = root.addChild(std::make_unique<Sprite>(sheet->texture("a.png")));
  SpriteWidget widget(&root);
  widget.resize(100, 80);
  widget.show();
  // With nothing moving, the ticker must stop by itself before the motion starts.
  ASSERT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::running(); }));
  std::vector<double> values;
  sprite->runMotion(std::make_unique<MotionTween>(
      [&values, sprite](double v) {
        values.push_back(v);
        sprite->setScale(v);
      },
      1, 2, 0.2));
  // Starting a motion restarts the ticker at once, before any event runs.
  EXPECT_TRUE(AnimationTicker::running());
  // The exact comparison with 2 requires the tween to apply its end value itself when it finishes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !values.empty() && values.back() == 2; }));
  EXPECT_GT(values.size(), 3u) << "stepped frame by frame";
  EXPECT_TRUE(QTest::qWaitFor([] { return !AnimationTicker::running(); }));
  EXPECT_FALSE(widget.box().hasRunningMotions());
}

TEST_F(SceneGraph, WidgetPaintsItsBoxAtItsSize) {
  RootNode root;
  auto* sprite = root.addChild(std::make_unique<Sprite>(sheet->texture("a.png")));
  sprite->setColor(QColor(0, 128, 0));
  SpriteWidget widget(&root);
  widget.resize(100, 80);
  // grab paints the widget without showing it. The box takes the widget's 100 × 80, and the white
  // texture tinted green shows at (10, 10).
  const QImage shot = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(widget.box().size(), QSizeF(100, 80));
  EXPECT_EQ(shot.pixel(10, 10), qRgb(0, 128, 0));
}

}  // namespace
