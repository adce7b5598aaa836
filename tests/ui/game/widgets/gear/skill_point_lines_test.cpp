// The two level lines as a user meets them: where a pointer on the editable line lands, what it
// reports, how a long press ends, how many pips it draws; and the read-only strip's colours as
// they come out of a rendered picture.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <functional>
#include <optional>
#include <vector>

#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "ui/game/widgets/gear/mini_skill_point_line.h"
#include "ui/game/widgets/gear/skill_point_line.h"

namespace {

// The pips start after the line's 2-px padding.
constexpr int kPadding = 2;

// The point at x along the pips, halfway down the line.
QPointF alongPips(double x) {
  // Height 20 is the middle of the 40-px height that each line is resized to.
  return {x + kPadding, 20};
}

TEST(SkillPointLines, PointerPositionsLevelsAndReports) {
  testApp<QApplication>();
  // A tap is a press and release, a drag is a press at x 20 followed by a held move, and index is
  // a direct applyIndex call with no pointer.
  enum class Gesture { tap, drag, index };
  const struct {
    const char* what;
    int count;
    bool zeroAllowed;
    int shown;
    Gesture gesture;
    double at;  // x, or the index for Gesture::index
    std::vector<int> reported;
    int shownAfter;
  } cases[] = {
      {"zero allowed: x 5 is level 0", 5, true, 3, Gesture::tap, 5, {0}, 0},
      {"zero allowed: x 20 is level 1", 5, true, 3, Gesture::tap, 20, {1}, 1},
      {"far to the right is the count, never more", 5, true, 3, Gesture::drag, 500, {5}, 5},
      {"zero not allowed: x 5 is level 1", 5, false, 3, Gesture::tap, 5, {1}, 1},
      {"a negative index changes nothing", 5, true, 3, Gesture::index, -1, {}, 3},
      {"left of the line changes nothing", 5, true, 3, Gesture::drag, -40, {}, 3},
      {"the level shown calls nothing", 5, true, 2, Gesture::tap, 18 * 2, {}, 2},
      {"nine levels: 8 right of the seventh pip", 9, true, 0, Gesture::tap, 18 * 8, {8}, 8},
      {"nine levels: 9 further right", 9, true, 0, Gesture::tap, 18 * 9, {9}, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> reported;
    // A report with changed set to false is stored as -99, so it can never match a level in the
    // expected lists.
    SkillPointLine line(
        c.count, [&](bool changed, int level) { reported.push_back(changed ? level : -99); }, c.zeroAllowed,
        c.shown);
    line.resize(150, 40);
    switch (c.gesture) {
      case Gesture::tap:
        sendTap(&line, alongPips(c.at));
        break;
      case Gesture::drag:
        // The press at x 20 would be level 1, yet the expected lists hold only the move's level,
        // so in these cases the press reports nothing on its own.
        sendMouse(&line, QEvent::MouseButtonPress, alongPips(20));
        sendMouse(&line, QEvent::MouseMove, alongPips(c.at));
        EXPECT_TRUE(line.pressed());
        break;
      case Gesture::index:
        line.applyIndex(static_cast<int>(c.at));
        break;
    }
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(line.shownLevel(), c.shownAfter);
    // Cross-checks the static mapping for the pointer cases; the case at x -40 is skipped, since a
    // point left of the line maps to no level.
    if (c.gesture != Gesture::index && c.at >= 0) {
      EXPECT_EQ(SkillPointLine::levelAt(c.at, c.count, c.zeroAllowed), c.shownAfter);
    }
  }
  EXPECT_EQ(SkillPointLine::levelAt(-10, 5, true), std::nullopt);
}

TEST(SkillPointLines, ALongPressEndsWithoutApplyingWhereItLifts) {
  testApp<QApplication>();
  std::vector<int> reported;
  SkillPointLine line(
      5, [&](bool, int level) { reported.push_back(level); }, true, 2);
  line.resize(150, 40);
  sendMouse(&line, QEvent::MouseButtonPress, alongPips(5));
  // Holding still for up to 2000 ms must turn the press into a long press; the test stops here if
  // it never does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return line.longPressed(); }, 2000));
  EXPECT_TRUE(line.pressed());
  // Moves along a long press apply; lifting it applies nothing more.
  sendMouse(&line, QEvent::MouseMove, alongPips(18 * 4));
  // The release at x 5 would be level 0, yet only level 4 from the move is reported, and both
  // pressed states end cleared.
  sendMouse(&line, QEvent::MouseButtonRelease, alongPips(5));
  EXPECT_EQ(reported, std::vector<int>{4});
  EXPECT_FALSE(line.pressed());
  EXPECT_FALSE(line.longPressed());
}

TEST(SkillPointLines, NineLevelsDrawSevenPips) {
  testApp<QApplication>();
  SkillPointLine line(9, nullptr, true, 3);
  line.resize(150, 40);
  // Filled transparent so that an alpha of 0 afterwards marks a spot the line did not paint.
  QImage picture(line.size(), QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::transparent);
  line.render(&picture);
  // The middle of pip i; reached pips are blue, the others grey.
  const auto pip = [&](int i) {
    // The padding, plus kPipStep for each earlier pip, plus 12 px into the pip itself.
    return picture.pixelColor(kPadding + SkillPointLine::kPipStep * i + 12, 20);
  };
  for (int i = 0; i < SkillPointLine::kMaxPips; ++i) {
    SCOPED_TRACE(i);
    const QColor c = pip(i);
    ASSERT_GT(c.alpha(), 0);
    // With level 3 shown, pips 0 to 2 are reached; the rest count as grey when their blue and red
    // differ by under 20.
    if (i < 3) {
      EXPECT_GT(c.blue(), c.red() + 40);
    } else {
      EXPECT_LT(std::abs(c.blue() - c.red()), 20);
    }
  }
  // Index 7 lies past the seventh pip, so even with nine levels that spot stays unpainted.
  EXPECT_EQ(pip(7).alpha(), 0);
}

TEST(SkillPointLines, TheStripsColoursInItsPicture) {
  testApp<QApplication>();
  const struct {
    const char* what;
    int reached, wanted, normalCap, extendedCap;
    std::vector<QRgb> bars;
  } cases[] = {
      {"wanted 3, reached 2", 2, 3, 5, 5, {0xFF00BFFF, 0xFF00BFFF, 0xFFFF6347, 0xFFAAAAAA, 0xFFAAAAAA}},
      {"reached 4, nothing wanted", 4, 0, 5, 5, {0xFF7FFFD4, 0xFF7FFFD4, 0xFF7FFFD4, 0xFF7FFFD4, 0xFFAAAAAA}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MiniSkillPointLine strip(c.reached, c.wanted, c.normalCap, c.extendedCap);
    QImage picture(strip.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    strip.render(&picture);
    std::vector<QRgb> bars;
    for (int i = 0; i < MiniSkillPointLine::kMaxPips; ++i) {
      // Row 2, 6 px into each pip, falls inside a bar; transparent slots are skipped, so the
      // expected lists hold only the drawn bars.
      const QRgb pixel = picture.pixel(MiniSkillPointLine::kPipWidth * i + 6, 2);
      // Opaque pixels read back the same in premultiplied form, so they compare directly with the
      // listed colours.
      if (qAlpha(pixel) != 0) bars.push_back(pixel);
    }
    EXPECT_EQ(bars, c.bars);
  }
}

}  // namespace
