/*
 * Tests of the flow notifiers. Each rebuild() queues one event on the notifier's channel, and
 * ManualFlowQueue::drain() hands it to the subscribers present at that moment. controller() gives
 * the channel. After the last subscription is cancelled the channel closes, and the next
 * controller() call opens a new one. Assigning value alone queues nothing, and events whose
 * notifier has been destroyed are dropped when the queue drains.
 */
#include "base/flow/flow_state.h"

#include <gtest/gtest.h>

#include "base/flow/flow_dispatcher.h"

namespace {

TEST(StateNotifier, RebuildWithNoObserverRaisesNothing) {
  // Events wait in this queue until drain(), so each test chooses when delivery happens.
  ManualFlowQueue queue;
  FlowVoid flow;
  EXPECT_NO_THROW(flow.rebuild());
  EXPECT_NO_THROW(queue.drain());
  // The channel opened by the rebuild stays until a subscriber comes and goes.
  EXPECT_TRUE(flow.hasController());
}

TEST(StateNotifier, DeliveryIsQueuedAndReachesTheSubscribersPresentWhenDelivered) {
  ManualFlowQueue queue;
  FlowVoid flow;
  int first = 0, second = 0;
  auto a = flow.controller().listen([&] { ++first; });
  flow.rebuild();
  EXPECT_EQ(first, 0);  // nothing runs inside rebuild
  // b subscribes after the rebuild but before the drain and still counts one, so who receives an
  // event is decided at delivery time.
  auto b = flow.controller().listen([&] { ++second; });
  queue.drain();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);

  // A subscriber cancelled by an earlier one during the same delivery is skipped.
  FlowVoid other;
  int skipped = 0;
  // late is declared before canceller so the first lambda can cancel it by reference; canceller
  // subscribed first and runs first, so late is gone before its turn.
  FlowSubscription late;
  auto canceller = other.controller().listen([&] { late.cancel(); });
  late = other.controller().listen([&] { ++skipped; });
  other.rebuild();
  queue.drain();
  EXPECT_EQ(skipped, 0);
}

TEST(StateNotifier, AfterTheLastObserverLeavesANewSubscriberGetsTheNewChannelsEvents) {
  ManualFlowQueue queue;
  FlowInt flow(3);
  int old = 0, fresh = 0;
  auto first = flow.controller().listen([&] { ++old; });
  // The old address is kept so the test can show that controller() later hands out a different
  // channel.
  FlowChannel* oldChannel = &flow.controller();
  flow.rebuild();
  first.cancel();  // the last observer: the channel closes and its queued event is dropped
  EXPECT_FALSE(flow.hasController());
  auto second = flow.controller().listen([&] { ++fresh; });
  EXPECT_NE(&flow.controller(), oldChannel);
  flow.rebuild();
  queue.drain();
  // The event queued before the cancel belonged to the closed channel, so old stays 0; fresh
  // counts only the second rebuild.
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
}

TEST(StateNotifier, AssigningAValueAloneNotifiesNobody) {
  ManualFlowQueue queue;
  FlowInt flow;
  int calls = 0;
  auto sub = flow.controller().listen([&] { ++calls; });
  // A bare assignment queues nothing, so the drain that follows calls no one.
  flow.value = 42;
  queue.drain();
  EXPECT_EQ(calls, 0);
  flow.rebuild();
  queue.drain();
  EXPECT_EQ(calls, 1);
}

TEST(StateNotifier, EventsQueuedForANotifierThatIsGoneAreDropped) {
  ManualFlowQueue queue;
  int calls = 0;
  FlowSubscription sub;
  {
    FlowBool flow;
    sub = flow.controller().listen([&] { ++calls; });
    flow.rebuild();
  }
  // The block destroyed flow after its rebuild, so the queued event now has no notifier; the drain
  // must neither call the handler nor throw.
  EXPECT_NO_THROW(queue.drain());
  EXPECT_EQ(calls, 0);
  sub.cancel();  // outliving its notifier is harmless
}

TEST(StateNotifier, TextAndJsonForms) {
  FlowInt number(-7);
  FlowBool flag(true);
  FlowVoid plain;
  EXPECT_EQ(number.toJson(), R"({"value":-7})");
  EXPECT_EQ(flag.toJson(), R"({"value":true})");
  EXPECT_EQ(plain.toJson(), "{}");
  const std::string text = number.toString();
  // The expected layout is the 10 characters of "FlowData:(", then 5 lowercase hex digits, then
  // ")", 16 in all.
  ASSERT_EQ(text.size(), 16u) << text;
  EXPECT_TRUE(text.starts_with("FlowData:(") && text.ends_with(")")) << text;
  // Scanning from index 10, the first non-hex character must be the ")" at index 15.
  EXPECT_EQ(text.find_first_not_of("0123456789abcdef", 10), 15u) << text;
  EXPECT_EQ(number.toString(), number.toString());
}

}  // namespace
