// Toast banners and the kit's anchored overlays on the overlay layer.
#include <QtWidgets/QLabel>

#include "dialog_fixture.h"
#include "support/pointer_input.h"
#include "ui/kit/anchored_overlay.h"
#include "ui/kit/shared_game.h"
#include "ui/shell/overlay_tooltip_box.h"
#include "ui/shell/toast_layer.h"

namespace {

// Banners are read afresh on every call because toasts appear and leave between checks, so a list
// taken earlier can go stale.
class Toasts : public DialogFixture {
 protected:
  std::vector<ToastBanner*> banners() const { return ToastLayer::banners(window); }
};

// Banners from earlier cases are still up when the next case runs, so each case checks back(), the
// newest. For a view, leaving the colour out gives 0xFFFF5722, while an explicit std::nullopt
// falls back to the layer's default 0xFF1976D2, the same colour a text toast gets when it has
// none.
TEST_F(Toasts, ColourDefaults) {
  start();
  const struct {
    const char* name;
    std::function<void()> raise;
    QRgb color;
  } cases[] = {
      {"text without colour: the layer's default", [] { SharedGame::showWarning("a"); }, 0xFF1976D2},
      {"text with the accent blue", [] { SharedGame::showWarning("b", QColor::fromRgba(0xFF448AFF)); },
       0xFF448AFF},
      {"view without colour: deep orange", [] { AppOp::showWarning(new QLabel("c")); }, 0xFFFF5722},
      {"view with none: the layer's default", [] { AppOp::showWarning(new QLabel("d"), std::nullopt); },
       0xFF1976D2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.raise();
    // Asserted first because back() on an empty vector is undefined.
    ASSERT_FALSE(banners().empty());
    EXPECT_EQ(banners().back()->color().rgba(), c.color);
  }
  // The text toast: white, 14 px, centred.
  SharedGame::showWarning("text");
  auto* label = banners().back()->findChild<QLabel*>("toastText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "text");
  EXPECT_EQ(label->font().pixelSize(), 14);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
  // Only the horizontal bit is tested, so any vertical alignment flag the label also carries does
  // not matter.
  EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
}

// Two warnings raised in one turn are both kept; the second does not replace the first.
TEST_F(Toasts, OverlappingBannersStackNewestOnTopAndGoAfterTwoSeconds) {
  start();
  SharedGame::showWarning("first");
  SharedGame::showWarning("second");
  const std::vector<ToastBanner*> shown = banners();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1]->findChild<QLabel*>("toastText")->text(), "second");
  // The newest is drawn over the older one: it is the later sibling.
  const QObjectList siblings = window->children();
  // Qt paints later siblings over earlier ones, so a higher index in children() means the banner
  // is drawn on top.
  EXPECT_GT(siblings.indexOf(shown[1]), siblings.indexOf(shown[0]));
  EXPECT_EQ(shown[0]->width(), window->width());
  // The wait of 4000 ms is twice the banners' two-second life, as a margin.
  EXPECT_TRUE(QTest::qWaitFor([&] { return banners().empty(); }, 4000));
}

TEST_F(Toasts, SwipingUpDismisses) {
  start();
  SharedGame::showWarning("swipe");
  ToastBanner* banner = banners().back();
  // The drag waits until the slide-in has ended at y 0, so it starts from the banner's resting
  // place.
  ASSERT_TRUE(QTest::qWaitFor([&] { return banner->y() == 0; }, 2000));
  const QPoint start = banner->rect().center();
  sendDrag(banner, start, start - QPoint(0, banner->height()), 1);
  EXPECT_TRUE(banner->dismissing());
  // Checked with no wait: a banner that is dismissing is already gone from the list.
  EXPECT_TRUE(banners().empty());
}

// Switched on and then off before any settle, the builder never runs and no entry is made.
// Switched on alone, it builds once, under the overlay layer.
TEST_F(Toasts, OverlayFlagOnAndOffInOneTurnLeavesNoEntry) {
  start();
  int built = 0;
  auto* anchor = new AnchoredOverlay(
      new QLabel("anchor"),
      [&](QWidget* layer, QPointF at) {
        ++built;
        return new CenterAbout(at, QPointF(-0.5, -1.0), new QLabel("bubble"), layer);
      },
      root());
  anchor->setGeometry(100, 100, 80, 20);
  anchor->show();
  settle();
  anchor->setShow(true);
  anchor->setShow(false);
  settle();
  EXPECT_EQ(anchor->entry(), nullptr);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(built, 0);

  anchor->setShow(true);
  settle();
  ASSERT_NE(anchor->entry(), nullptr);
  EXPECT_EQ(entries().size(), 1u);
  EXPECT_EQ(anchor->entry()->parentWidget(), overlay());
  EXPECT_EQ(built, 1);
  // Removing the anchor removes its overlay.
  delete anchor;
  settle();
  EXPECT_TRUE(entries().empty());
}

// The box is shown, yet its flag stays off and no bubble entry ever appears.
TEST_F(Toasts, TooltipBoxNeverShowsABubble) {
  start();
  auto* box = new TooltipBox(new QLabel("star"), root());
  box->show();
  settle();
  EXPECT_EQ(box->entry(), nullptr);
  EXPECT_TRUE(entries().empty());
  EXPECT_FALSE(box->showFlag());
  delete box;
}

}  // namespace
