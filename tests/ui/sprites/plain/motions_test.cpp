// Motions: intervals, tweens, sequences, the controller and the easing curve.
#include <gtest/gtest.h>

#include <vector>

#include "ui/sprites/plain/cubic_bezier.h"
#include "ui/sprites/plain/motion_controller.h"
#include "ui/sprites/plain/motion_delay.h"
#include "ui/sprites/plain/motion_sequence.h"
#include "ui/sprites/plain/motion_tween.h"

namespace {

// Each value the tween applies is appended to values, which is captured by reference, so the
// vector must outlive the tween.
std::unique_ptr<MotionTween> tween(std::vector<double>& values, double from, double to, double duration,
                                   const CubicBezier* curve = nullptr) {
  return std::make_unique<MotionTween>([&values](double v) { values.push_back(v); }, from, to, duration,
                                       curve);
}

std::unique_ptr<MotionSequence> delayThen(double delay, std::unique_ptr<MotionInterval> then) {
  std::vector<std::unique_ptr<MotionInterval>> parts;
  parts.push_back(std::make_unique<MotionDelay>(delay));
  parts.push_back(std::move(then));
  return std::make_unique<MotionSequence>(std::move(parts));
}

// Trace: run applies progress 0, giving 10, and the first step keeps 0. After 0.25 of 0.5 s the
// tween is halfway, at 15. At 0.4999 s it is still below 20. At 0.5 s it reaches 20, and the
// controller drops it in that same step.
TEST(Motions, TweenShowsItsStartOnTheFirstFrameAndItsEndOnceItsTimeHasPassed) {
  std::vector<double> values;
  MotionController controller;
  controller.run(tween(values, 10, 20, 0.5));
  EXPECT_EQ(values, std::vector<double>{10});  // started at progress 0
  controller.step(0.3);                        // the first frame: whatever time passed, progress 0
  EXPECT_DOUBLE_EQ(values.back(), 10);
  controller.step(0.25);
  EXPECT_DOUBLE_EQ(values.back(), 15);
  EXPECT_FALSE(controller.empty());
  controller.step(0.2499);
  EXPECT_LT(values.back(), 20);
  EXPECT_FALSE(controller.empty());
  controller.step(0.0001);
  EXPECT_DOUBLE_EQ(values.back(), 20);
  EXPECT_TRUE(controller.empty());  // left on the step at which it finished
}

TEST(Motions, ZeroDurationFinishesOnItsFirstStepWithItsEnd) {
  std::vector<double> values;
  MotionController controller;
  controller.run(tween(values, 1, 3, 0));
  controller.step(0);
  EXPECT_DOUBLE_EQ(values.back(), 3);
  EXPECT_TRUE(controller.empty());
}

// The delay takes 0.2 of 0.7 s. update(0.5) is 0.35 s in, which leaves 0.15 s into the 0.5 s
// tween: progress 0.3 and value 3.
TEST(Motions, SequenceSplitsProgressAtTheFirstPartsShare) {
  std::vector<double> values;
  auto sequence = delayThen(0.2, tween(values, 0, 10, 0.5));
  EXPECT_DOUBLE_EQ(sequence->duration(), 0.7);
  EXPECT_DOUBLE_EQ(sequence->split(), 0.2 / 0.7);
  sequence->update(0.5);
  // The tween's progress is 1 − 0.5 / (1 − 0.2 / 0.7) = 0.3.
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 3.0, 1e-12);
  EXPECT_TRUE(sequence->first().finished());
  EXPECT_FALSE(sequence->second().finished());
}

// Inside a sequence the tween applies nothing while the delay runs, and a step far past the end
// applies only the end value, once.
TEST(Motions, OneLongFrameAppliesTheEndOnce) {
  std::vector<double> values;
  MotionController controller;
  controller.run(delayThen(0.2, tween(values, 0, 10, 0.5)));
  controller.step(0);
  controller.step(0.1);  // inside the delay
  EXPECT_TRUE(values.empty());
  controller.step(5);  // past the end
  EXPECT_EQ(values, std::vector<double>{10});
  EXPECT_TRUE(controller.empty());
}

TEST(Motions, ZeroLengthDelayStartsTheTweenAtOnce) {
  std::vector<double> values;
  auto sequence = delayThen(0, tween(values, 0, 10, 0.5));
  EXPECT_DOUBLE_EQ(sequence->split(), 0);
  sequence->update(0);
  EXPECT_DOUBLE_EQ(values.back(), 0);
  sequence->update(0.5);
  EXPECT_DOUBLE_EQ(values.back(), 5);
}

// Three parts nest as the delay followed by a sequence of the two tweens. Durations 1 + 1 + 2 = 4
// give an outer split of 1 / 4 and an inner split of 1 / 3. A single part is refused with
// invalid_argument.
TEST(Motions, LongerListsNestToTheRightAndShortOnesAreRefused) {
  std::vector<double> values;
  std::vector<std::unique_ptr<MotionInterval>> parts;
  parts.push_back(std::make_unique<MotionDelay>(1));
  parts.push_back(tween(values, 0, 1, 1));
  parts.push_back(tween(values, 5, 6, 2));
  MotionSequence sequence(std::move(parts));
  EXPECT_DOUBLE_EQ(sequence.duration(), 4);
  EXPECT_DOUBLE_EQ(sequence.split(), 0.25);
  const auto* rest = dynamic_cast<const MotionSequence*>(&sequence.second());
  ASSERT_NE(rest, nullptr);
  EXPECT_DOUBLE_EQ(rest->split(), 1.0 / 3);

  std::vector<std::unique_ptr<MotionInterval>> one;
  one.push_back(std::make_unique<MotionDelay>(1));
  EXPECT_THROW(MotionSequence(std::move(one)), std::invalid_argument);
}

TEST(Motions, ControllerStepsTheLastStartedFirst) {
  std::vector<int> order;
  MotionController controller;
  for (int i = 0; i < 3; ++i) {
    controller.run(std::make_unique<MotionTween>([&order, i](double) { order.push_back(i); }, 0, 1, 1));
  }
  // run already applied each tween's start, pushing 0, 1 and 2, so the log is cleared before the
  // step under test.
  order.clear();
  controller.step(0);
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST(Motions, EaseInOutCubicFollowsItsBezierDefinition) {
  const CubicBezier& curve = CubicBezier::easeInOutCubic();
  for (int i = 0; i <= 40; ++i) {
    const double u = i / 40.0;
    // xAt and yAt trace the curve by its parameter u, and transform must map each x back to the
    // matching y; this is checked at 41 points.
    EXPECT_NEAR(curve.transform(curve.xAt(u)), curve.yAt(u), 1e-7) << "u = " << u;
  }
  EXPECT_EQ(curve.transform(0), 0);
  EXPECT_EQ(curve.transform(1), 1);
  EXPECT_GT(curve.transform(0.9), 0.99);  // a fast middle and a long settle
  // The curve applies to a tween's progress.
  std::vector<double> values;
  auto eased = tween(values, 0, 1, 1, &curve);
  // advanceTo sets the tween's progress directly, without a controller, and the applied value
  // equals the curve's transform of that progress.
  eased->advanceTo(0.25);
  EXPECT_NEAR(values.back(), curve.transform(0.25), 1e-12);
  EXPECT_LT(values.back(), 0.25);  // slow start
}

}  // namespace
