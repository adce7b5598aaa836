// The kit's general controls: push button feedback and back claims, the radio tap rule, the tab
// shape and the context provider.
#include <gtest/gtest.h>

#include <QLabel>

#include <memory>
#include <optional>
#include <vector>

#include "support/qt_app.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/controls_context_provider.h"
#include "ui/kit/controls_push_button.h"
#include "ui/kit/controls_radio_group.h"
#include "ui/kit/controls_tab.h"
#include "ui/kit/controls_test_util.h"

namespace controls_test {

// For each enabled and pressed pair the table fixes the fill and the delay. When disabled, pressed
// changes nothing and the fill is white at alpha 128. A press shows the colour at alpha 192 with a
// 0 ms delay. A release moves back to the plain colour over 100 ms. The frame colour, margin,
// frame width, radius and linear curve are the same in every row.
TEST(Controls, PushButtonKeyframeTable) {
  const QColor normal(200, 40, 30);
  struct Case {
    bool enabled, pressed;
    QColor fill;
    int durationMs;
  } cases[] = {
      {false, false, alphaOf(Qt::white, 128), 100},
      {false, true, alphaOf(Qt::white, 128), 100},
      {true, true, alphaOf(normal, 192), 0},
      {true, false, normal, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " pressed " << c.pressed);
    // keyframe is static and takes only the colour and the two flags, so this table checks the
    // look without building a widget.
    const AnimatedPushButtonKeyframe k = MainStylePushButton::keyframe(normal, c.enabled, c.pressed);
    EXPECT_EQ(k.decoration.fill, c.fill);
    EXPECT_EQ(k.decoration.frameColor, normal);
    EXPECT_EQ(k.durationMs, c.durationMs);
    EXPECT_EQ(k.margin, QMargins(3, 3, 3, 3));
    EXPECT_EQ(k.decoration.frameWidth, 2);
    EXPECT_EQ(k.decoration.radius, 20);
    EXPECT_EQ(k.curve.type(), QEasingCurve::Linear);
  }
}

// The press and the tap are kept apart: the fill changes as soon as the button goes down, but the
// tap callback runs only on release.
TEST(Controls, PushButtonPressFeedbackAndTap) {
  int taps = 0;
  MainStylePushButton button([&] { ++taps; }, new QLabel("OK"));
  button.resize(button.sizeHint());
  button.show();
  AnimatedPushButton* b = button.button();
  const QColor white(Qt::white);

  sendMouse(b, QEvent::MouseButtonPress, QRectF(b->rect()).center());
  EXPECT_TRUE(b->pressed());
  // White at alpha 192 is the pressed row of the table above, with white as the colour; white is
  // also where the release animates back to.
  EXPECT_EQ(b->shownDecoration().fill, alphaOf(white, 192)) << "the press shows at once";
  EXPECT_EQ(taps, 0);

  sendMouse(b, QEvent::MouseButtonRelease, QRectF(b->rect()).center());
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(taps, 1);
  // The release starts a transition instead of jumping. Its end value (white) and its 100 ms
  // duration match the enabled, released row of the table.
  EXPECT_EQ(b->transition().state(), QAbstractAnimation::Running);
  EXPECT_EQ(b->transition().endValue().value<QColor>(), white);
  EXPECT_EQ(b->transition().duration(), 100);
  EXPECT_EQ(b->size(), button.size()) << "the size never changes";

  // The content sits inside margin 3, frame 2 and the padding.
  EXPECT_EQ(b->sizeHint(), button.content()->sizeHint() + QSize(2 * (3 + 2 + 15), 2 * (3 + 2 + 2)));
}

// With enabled false in the options, the press never sets pressed and the fill stays at white
// alpha 128. The release after it calls no tap.
TEST(Controls, DisabledPushButtonNeverPressesOrTaps) {
  int taps = 0;
  MainStylePushButton::Options options;
  options.enabled = false;
  MainStylePushButton button([&] { ++taps; }, new QLabel("OK"), options);
  button.resize(button.sizeHint());
  button.show();
  AnimatedPushButton* b = button.button();
  const QColor disabledFill = alphaOf(Qt::white, 128);
  EXPECT_EQ(b->shownDecoration().fill, disabledFill);
  sendMouse(b, QEvent::MouseButtonPress, QRectF(b->rect()).center());
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->shownDecoration().fill, disabledFill);
  sendMouse(b, QEvent::MouseButtonRelease, QRectF(b->rect()).center());
  EXPECT_EQ(taps, 0);
}

// With androidBack set, the button makes a back claim while it is shown. Running that claim taps
// the button and returns false. Hiding the page takes the claim back.
TEST(Controls, AndroidBackButtonClaimsTheBackActionWhileShown) {
  int taps = 0;
  MainStylePushButton::Options options;
  options.androidBack = true;
  QWidget page;
  auto* button = new MainStylePushButton([&] { ++taps; }, new QLabel("Back"), options, &page);
  // claimCount is shared by every test in the process, so the check counts from the value before
  // the page is shown rather than from zero.
  const int before = BackButtonOverrider::claimCount();
  page.show();
  // Claims follow show and hide only once posted events are processed, so each check waits for
  // settleControls.
  settleControls();
  ASSERT_EQ(BackButtonOverrider::claimCount(), before + 1);
  EXPECT_EQ(BackButtonOverrider::runTopClaim(), std::optional<bool>(false)) << "the claim answers false";
  EXPECT_EQ(taps, 1);

  page.hide();
  settleControls();
  EXPECT_EQ(BackButtonOverrider::claimCount(), before);
  // With no claim left, runTopClaim returns nullopt and calls nothing, so taps stays at 1.
  EXPECT_EQ(BackButtonOverrider::runTopClaim(), std::nullopt);
  EXPECT_EQ(taps, 1);
  delete button;
}

// The callbacks record which claim ran. Claims p, d and s are shown in that order, so the newest,
// s, answers first. Removing d does not disturb s, which answers again. Once s is hidden only p is
// left, and it answers twice, giving s, s, p, p.
TEST(Controls, BackClaimsEndByIdentityNewestVisibleWins) {
  std::vector<char> ran;
  auto claim = [&](char name) {
    return new BackButtonOverrider(new QLabel(QString(name)), [&ran, name] {
      ran.push_back(name);
      return true;
    });
  };
  auto page = std::unique_ptr<BackButtonOverrider>(claim('p'));
  auto dialog = std::unique_ptr<BackButtonOverrider>(claim('d'));
  auto sheet = std::unique_ptr<BackButtonOverrider>(claim('s'));
  page->show();
  dialog->show();
  sheet->show();
  settleControls();
  BackButtonOverrider::runTopClaim();
  // The dialog ends before the sheet above it: the sheet keeps the back action.
  dialog.reset();
  BackButtonOverrider::runTopClaim();
  sheet->hide();
  settleControls();
  // The dialog is destroyed and the sheet hidden, so the page is the only claim still shown.
  BackButtonOverrider::runTopClaim();
  // Hidden and shown again within one turn: the claim keeps its place.
  page->hide();
  page->show();
  settleControls();
  BackButtonOverrider::runTopClaim();
  EXPECT_EQ(ran, (std::vector<char>{'s', 's', 'p', 'p'}));
}

// In one window a claim drawn over the whole of another (a layer or a page over the one below)
// keeps the back action from it, however recently the one under it claimed; side by side, over
// a part only (a floating back button over its page) or one inside the other, the newest has it.
TEST(Controls, BackClaimsOfViewsOverOthersOutrankNewerOnesUnderThem) {
  // Both claims sit in one 200 by 200 window. olderOnTop raises the older claim above the newer
  // one, and expected names the claim whose callback should run.
  struct Case {
    const char* what;
    QRect older, newer;
    bool olderOnTop;
    bool newerInside;  // the newer claim sits inside the older one's view
    char expected;
  } cases[] = {
      {"older over the whole", {0, 0, 200, 200}, {20, 20, 100, 100}, true, false, 'o'},
      {"older over the same area", {0, 0, 200, 200}, {0, 0, 200, 200}, true, false, 'o'},
      {"newer over the whole", {0, 0, 200, 200}, {0, 0, 200, 200}, false, false, 'n'},
      {"older over a part", {150, 150, 50, 50}, {0, 0, 200, 200}, true, false, 'n'},
      {"side by side", {0, 0, 100, 200}, {100, 0, 100, 200}, true, false, 'n'},
      {"newer inside", {0, 0, 200, 200}, {20, 20, 100, 100}, true, true, 'n'},
  };
  // Each case builds its own window. Both claims are children inside it, so they are destroyed at
  // the end of the pass and do not carry into the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> ran;
    QWidget window;
    window.resize(200, 200);
    auto claim = [&](char name, QWidget* parent) {
      return new BackButtonOverrider(
          new QWidget,
          [&ran, name] {
            ran.push_back(name);
            return true;
          },
          parent);
    };
    // The older claim is shown and settled before the newer one is created, so the newer claim is
    // always the more recent. Only stacking and geometry can change which claim wins.
    BackButtonOverrider* older = claim('o', &window);
    older->setGeometry(c.older);
    window.show();
    settleControls();
    // For newerInside, the newer claim's parent is the older claim's child widget, which puts it
    // inside the older claim's view.
    BackButtonOverrider* newer = claim('n', c.newerInside ? older->child() : &window);
    newer->setGeometry(c.newer);
    // A newly created sibling is stacked on top in Qt, so the older claim must be raised after the
    // newer one exists to sit above it.
    if (c.olderOnTop) older->raise();
    newer->show();
    settleControls();
    // The callbacks return true, so optional true shows that exactly one claim ran. In the "older
    // over a part" case, the older 50 by 50 claim at (150,150) covers only a corner of the newer
    // claim, so the newer one still wins.
    ASSERT_EQ(BackButtonOverrider::runTopClaim(), std::optional<bool>(true));
    EXPECT_EQ(ran, std::vector<char>{c.expected});
  }
}

// applyTap edits the selection in place. A read-only group never changes. In multi mode a tap
// toggles the index, unless that would leave the list empty while empty is not allowed. In single
// mode a tap replaces the selection, and tapping the selected index clears it only when empty is
// allowed.
TEST(Controls, RadioTapRuleTable) {
  struct Case {
    const char* name;
    bool single, allowEmpty, readOnly;
    std::vector<int> before;
    int tap;
    std::vector<int> after;
  } cases[] = {
      {"multi: tapping the only selected keeps it", false, false, false, {1}, 1, {1}},
      {"multi: tapping another adds it", false, false, false, {1}, 2, {1, 2}},
      {"multi: tapping a selected one of two removes it", false, false, false, {1, 2}, 1, {2}},
      {"multi, empty allowed: the last can go", false, true, false, {1}, 1, {}},
      {"single: tapping another replaces", true, false, false, {0}, 2, {2}},
      {"single: tapping the selected keeps it", true, false, false, {0}, 0, {0}},
      {"single, empty allowed: tapping the selected clears", true, true, false, {0}, 0, {}},
      {"single from empty", true, false, false, {}, 1, {1}},
      {"read-only single", true, false, true, {0}, 2, {0}},
      {"read-only multi", false, true, true, {1}, 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> selection = c.before;
    // The options are given in the order singleSelection, allowEmpty, readOnly, matching the
    // fields of Case.
    SharedRadioGroup::applyTap(selection, c.tap, {c.single, c.allowEmpty, c.readOnly});
    EXPECT_EQ(selection, c.after);
  }
}

// The group edits the caller's vector through the shared pointer. After each tap it reports the
// tapped index and the new selection, then builds its segments again through the builder.
TEST(Controls, RadioGroupEditsTheCallersListAndRebuilds) {
  auto selection = std::make_shared<std::vector<int>>(std::vector<int>{1});
  std::vector<std::pair<int, std::vector<int>>> reports;
  std::vector<std::vector<int>> positions(1);
  SharedRadioGroup group(
      3,
      [&](QWidget*, int index, int position, bool selected) {
        positions.back().push_back(position);
        auto* label = new QLabel(selected ? "x" : "-");
        label->setFixedSize(30, 20);
        return label;
      },
      selection, {.singleSelection = false, .allowEmpty = false, .readOnly = false},
      [&](int index, const std::vector<int>& sel) { reports.emplace_back(index, sel); });
  group.resize(120, 20);
  group.show();
  // The first build asks the builder for positions 0, 1 and 2, in that order.
  EXPECT_EQ(positions.back(), (std::vector<int>{0, 1, 2}));

  tapAt(&group, {35, 10});  // segment 1, the only selected one
  settleControls();         // the rebuilt segments are laid out
  tapAt(&group, {65, 10});  // segment 2
  ASSERT_EQ(reports.size(), 2u);
  // In multi mode without allowEmpty, tapping the only selected segment leaves {1} unchanged, but
  // the tap is still reported.
  EXPECT_EQ(reports[0], (std::pair<int, std::vector<int>>{1, {1}}));
  EXPECT_EQ(reports[1], (std::pair<int, std::vector<int>>{2, {1, 2}}));
  EXPECT_EQ(*selection, (std::vector<int>{1, 2}));
  // After the rebuild, the builder was given selected as true for index 2, so that segment's label
  // shows "x".
  EXPECT_EQ(qobject_cast<QLabel*>(group.segment(2))->text(), "x");
}

// For a 160 by 25 tab, the point near the top right is outside the clip, while points near the
// bottom right and the top left are inside. So only the top right corner is cut.
TEST(Controls, TabClipCutsTheTopRightCorner) {
  const QPainterPath clip = TabClipper::getClip(QSizeF(160, 25));
  EXPECT_FALSE(clip.contains(QPointF(158, 2)));
  EXPECT_TRUE(clip.contains(QPointF(152, 24)));
  EXPECT_TRUE(clip.contains(QPointF(2, 2)));

  CustomTab tab(new QLabel("Tab"), QColor(Qt::red));
  tab.resize(160, 25);
  tab.show();
  // The grabbed image shows the red fill inside the shape. The widget mask leaves out the same
  // corner as the clip.
  const QImage shot = tab.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(152, 24)), QColor(Qt::red));
  EXPECT_FALSE(tab.mask().contains(QPoint(158, 2)));
}

// Given a parent, the provider calls the builder at once with itself as the context. The view it
// gets back becomes its child.
TEST(Controls, ContextProviderHandsItselfToTheBuilder) {
  QWidget parent;
  QWidget* seen = nullptr;
  auto* provider = new ContextProvider(
      [&](QWidget* context) {
        seen = context;
        return new QLabel("x");
      },
      &parent);
  EXPECT_EQ(seen, provider);
  EXPECT_EQ(provider->view()->parentWidget(), provider);

  // Made without a parent, it builds when it is first polished, inside its tree.
  QWidget* seenParent = nullptr;
  // Without a parent, the builder is not called at construction. It runs once the provider is in a
  // shown tree, so the context's parent is already the outer widget.
  ContextProvider late([&](QWidget* context) {
    seenParent = context->parentWidget();
    return new QLabel("y");
  });
  late.setParent(&parent);
  parent.show();
  EXPECT_EQ(seenParent, &parent);
}

}  // namespace controls_test
