#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdlib>

#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local_texts.h"
#include "kit_test_support.h"
#include "ui/game/editor/shared_editor.h"
#include "ui/kit/anchored_overlay.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/ink_well.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/member_title_text.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/press_tooltip.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/tap_zoom.h"
#include "ui/kit/theme_palette.h"

namespace {

class KitRows : public KitTest {};

// A window with `view` at `at`, `size` large.
std::unique_ptr<QWidget> windowWith(QWidget* view, QPoint at, QSize size) {
  auto* window = new QWidget();
  view->setParent(window);
  view->setGeometry(QRect(at, size));
  return shown(window, QSize(320, 240));
}

QWidget* plainView() {
  auto* w = new QWidget();
  w->setAttribute(Qt::WA_TranslucentBackground);
  return w;
}

TEST_F(KitRows, TooltipShowsOnPressAndHidesDurationAfterRelease) {
  QWidget* child = plainView();
  TooltipOptions options;
  options.duration = 150;
  auto* tip = new PressTooltip(child, "hint", options);
  auto window = windowWith(tip, QPoint(100, 120), QSize(60, 30));
  EXPECT_FALSE(tip->shown());

  sendMouse(child, QEvent::MouseButtonPress, QPoint(5, 5));
  EXPECT_TRUE(tip->shown());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() != nullptr; }));
  // The bubble's bottom centre lies 15 above the view's centre (130, 135).
  QWidget* bubble = tip->bubble();
  const QRect g(bubble->mapTo(window.get(), QPoint(0, 0)), bubble->size());
  EXPECT_NEAR(g.center().x(), 130, 1);
  EXPECT_NEAR(g.bottom() + 1, 135 - 15, 1);

  sendMouse(child, QEvent::MouseButtonRelease, QPoint(5, 5));
  QElapsedTimer clock;
  clock.start();
  // Still there after the release; looked at before the event loop runs again, since a loaded
  // machine may let the whole duration pass within a single turn.
  EXPECT_TRUE(tip->shown());
  EXPECT_NE(tip->bubble(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() == nullptr; }));
  EXPECT_GE(clock.elapsed(), 140);
  EXPECT_FALSE(tip->shown());
}

TEST_F(KitRows, TooltipDragHidesAtOnceAndChildrenStillTakeTheirTaps) {
  int taps = 0;
  auto* well = new InkWell(nullptr, [&] { ++taps; });
  TooltipOptions options;
  options.duration = 5000;
  auto* tip = new PressTooltip(well, "hint", options);
  auto window = windowWith(tip, QPoint(100, 120), QSize(60, 30));

  // A press on a child that answers taps itself shows the bubble and keeps the child's tap.
  sendMouse(well, QEvent::MouseButtonPress, QPoint(5, 5));
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() != nullptr; }));
  sendMouse(well, QEvent::MouseButtonRelease, QPoint(5, 5));
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(tip->shown());

  // A press that turns into a drag: hidden at once, no timer needed.
  sendMouse(well, QEvent::MouseButtonPress, QPoint(5, 5));
  sendMouse(well, QEvent::MouseMove, QPoint(45, 5));
  EXPECT_FALSE(tip->shown());
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() == nullptr; }, 1000));
}

TEST_F(KitRows, TooltipEarlierTimerHidesARepress) {
  QWidget* child = plainView();
  TooltipOptions options;
  // Long enough that a loaded machine still presses again before the first timer runs out.
  options.duration = 1500;
  auto* tip = new PressTooltip(child, "hint", options);
  auto window = windowWith(tip, QPoint(10, 120), QSize(60, 30));

  sendMouse(child, QEvent::MouseButtonPress, QPoint(5, 5));
  sendMouse(child, QEvent::MouseButtonRelease, QPoint(5, 5));
  settle();
  sendMouse(child, QEvent::MouseButtonPress, QPoint(5, 5));  // held down from here on
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() != nullptr; }));
  // The first release's timer hides the bubble while the second press is still held.
  ASSERT_TRUE(QTest::qWaitFor([&] { return tip->bubble() == nullptr; }, 5000));
  EXPECT_FALSE(tip->shown());
}

TEST_F(KitRows, TooltipBubbleSizes) {
  QFont font;
  font.setPixelSize(12);
  const int space = QFontMetrics(font).horizontalAdvance(' ');
  struct Case {
    QString text;
    std::optional<int> width;
    bool wide;  // wider than the insets and a space
  };
  for (const Case& c :
       {Case{"", std::nullopt, false}, Case{"a longer hint", std::nullopt, true}, Case{"", 120, true}}) {
    SCOPED_TRACE(c.text.toStdString());
    TooltipOptions options;
    options.width = c.width;
    // The overlay gives the bubble its size hint within its limits.
    std::unique_ptr<QWidget> bubble(PressTooltip::buildBubble(c.text, options));
    const QSize s = bubble->sizeHint().expandedTo(bubble->minimumSize()).boundedTo(bubble->maximumSize());
    if (c.width) {
      EXPECT_EQ(s.width(), *c.width);
    }
    if (c.wide) {
      EXPECT_GT(s.width(), 20 + space + 4);
    } else {
      EXPECT_LE(s.width(), 20 + space + 4);
    }
    // One line of 12-pixel text between the insets of 3.
    EXPECT_GE(s.height(), 6 + 12);
    EXPECT_LE(s.height(), 6 + 24);
  }
}

// A bubble is drawn in the style it is given: its fill, border and corners, and its content inset
// by the style's padding inside the border (a skill line's level bubble pads evenly by 8).
TEST_F(KitRows, TooltipBubbleTakesItsStyle) {
  const BubbleStyle even{.fill = QColor(10, 20, 30), .padding = {8, 8, 8, 8}};
  struct Case {
    const char* name;
    const BubbleStyle& style;
  };
  for (const Case& c : {Case{"tooltip", st::tooltip}, Case{"even", even}}) {
    SCOPED_TRACE(c.name);
    auto* content = new QWidget();
    content->setFixedSize(40, 12);
    DecoratedBox* box = PressTooltip::frameBubble(content, c.style);
    auto owner = shown(box, box->sizeHint());
    EXPECT_EQ(box->decoration().fill, c.style.fill);
    EXPECT_EQ(box->decoration().borderColor, c.style.border);
    EXPECT_EQ(box->decoration().borderWidth, c.style.borderWidth);
    EXPECT_EQ(box->decoration().radii[0], c.style.radius);
    const int border = 1;  // a border of 0.5 takes a whole pixel
    EXPECT_EQ(box->sizeHint(),
              QSize(40, 12).grownBy(c.style.padding + QMargins(border, border, border, border)));
    EXPECT_EQ(content->pos(), QPoint(c.style.padding.left() + border, c.style.padding.top() + border));

    // A text bubble in that style: its colours unless the options name their own.
    TooltipOptions options;
    std::unique_ptr<QWidget> plain(PressTooltip::buildBubble("hint", options, c.style));
    EXPECT_EQ(qobject_cast<DecoratedBox*>(plain.get())->decoration().fill, c.style.fill);
    options.bgColor = QColor(200, 0, 0);
    std::unique_ptr<QWidget> coloured(PressTooltip::buildBubble("hint", options, c.style));
    EXPECT_EQ(qobject_cast<DecoratedBox*>(coloured.get())->decoration().fill, QColor(200, 0, 0));
    EXPECT_EQ(qobject_cast<DecoratedBox*>(coloured.get())->decoration().borderColor, c.style.border);
  }
}

// --- Options -------------------------------------------------------------------------------

TEST_F(KitRows, CheckOptionLabelTapNegatesAndBoxTapReportsTheValue) {
  for (const bool value : {true, false}) {
    SCOPED_TRACE(value);
    std::vector<bool> reported;
    QWidget* option =
        shared_widgets::buildCheckOption("Option", value, [&](bool v) { reported.push_back(v); });
    auto owner = shown(option, QSize(240, 40));
    auto* box = option->findChild<SharedCheckBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), value);
    // Margin 2, inset 2, then 10 before the 16 × 16 box.
    EXPECT_EQ(box->size(), QSize(16, 16));
    EXPECT_EQ(box->mapTo(option, QPoint(0, 0)).x(), 14);

    tapAt(option, QPoint(150, 20));  // on the label
    tapAt(option, box->mapTo(option, QPoint(8, 8)));
    tapAt(option, QPoint(5, 20));  // on the ripple row, left of the box
    EXPECT_EQ(reported, (std::vector<bool>{!value, value, !value}));
    EXPECT_EQ(box->value(), value);  // the option keeps no state
  }
}

TEST_F(KitRows, SelectAllLeavesTheTapToItsCaller) {
  int callerTaps = 0;
  QWidget* selectAll = shared_widgets::buildSelectAll(true);
  auto* well = new InkWell(selectAll, [&] { ++callerTaps; });
  auto owner = shown(well, QSize(200, 24));
  auto* box = selectAll->findChild<SharedCheckBox*>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), QSize(24, 24));
  EXPECT_EQ(selectAll->findChild<AutoSizeText*>()->text(), "全选");

  tapAt(well, box->mapTo(well, QPoint(12, 12)));
  tapAt(well, QPoint(60, 12));
  EXPECT_EQ(callerTaps, 2);
  EXPECT_TRUE(box->value());
}

// --- Member title ----------------------------------------------------------------------------

// Colours of the painted (mostly opaque) pixels of `view`.
std::vector<QRgb> paintedPixels(QWidget* view) {
  const QImage image = grabImage(view);
  std::vector<QRgb> pixels;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255) pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
  return pixels;
}

TEST_F(KitRows, MemberTitleCopiesShareWeightAndOnlyTheUpperShimmers) {
  for (const bool bold : {false, true}) {
    SCOPED_TRACE(bold);
    QWidget* title = shared_widgets::buildMemberTitle("Hunter", bold);
    auto owner = shown(title, QSize(200, 40));
    const auto copies = title->findChildren<MemberTitleText*>();
    ASSERT_EQ(copies.size(), 2);
    for (MemberTitleText* copy : copies) {
      EXPECT_EQ(copy->textFont().weight(), bold ? QFont::Bold : QFont::Normal);
      EXPECT_EQ(copy->textFont().pixelSize(), 20);
      EXPECT_EQ(copy->geometry(), copies[0]->geometry());
    }
    MemberTitleText* outline = copies[0];
    MemberTitleText* shimmer = copies[1];
    EXPECT_EQ(outline->paintKind(), MemberTitleText::Paint::outline);
    EXPECT_EQ(shimmer->paintKind(), MemberTitleText::Paint::shimmer);
    // The outline is a stroke in primary only.
    const auto strokes = paintedPixels(outline);
    ASSERT_FALSE(strokes.empty());
    for (QRgb c : strokes) EXPECT_EQ(c, SharedColor::primaryColor.rgb() & 0xFFFFFF);
    // Before the sweep the glyphs are all base colour; mid-sweep the band colour shows.
    shimmer->setSweep(0);
    const auto before = paintedPixels(shimmer);
    ASSERT_FALSE(before.empty());
    for (QRgb c : before) EXPECT_EQ(c, palette::shimmerBase.rgb() & 0xFFFFFF);
    shimmer->setSweep(0.5);
    const auto mid = paintedPixels(shimmer);
    // Mid-sweep some glyph pixels are nearer the band's colour than the base's.
    const auto nearBand = [](QRgb c) {
      return qRed(c) < (palette::shimmerBase.red() + palette::shimmerBand.red()) / 2;
    };
    EXPECT_TRUE(std::any_of(mid.begin(), mid.end(), nearBand));
  }
}

// --- Sign-in prompt --------------------------------------------------------------------------

class RecordingAccount : public KitAccount {
 public:
  std::vector<QWidget*> contexts;
  void showLogin(QWidget* context) override { contexts.push_back(context); }
};

TEST_F(KitRows, NotLoginOpensTheAccountDialogFromAnyPart) {
  QWidget* prompt = shared_widgets::buildNotLogin();
  auto owner = shown(prompt, QSize(400, 600));
  auto* caption = prompt->findChild<AutoSizeText*>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "您尚未登录");
  auto* info = prompt->findChild<HtmlTextView*>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->plainText().contains("点按以注册/登录"));
  // Centred on the free height.
  EXPECT_NEAR(caption->mapTo(prompt, QPoint(0, 0)).y() + (info->mapTo(prompt, QPoint(0, info->height())).y()),
              600, 40);

  {
    LogCapture log;
    tapAt(prompt, QPoint(200, 300));  // nothing installed: logged, nothing opens
    EXPECT_EQ(log.messages.size(), 1u);
  }
  auto account = std::make_shared<RecordingAccount>();
  KitAccount::install(account);
  tapAt(prompt, QPoint(5, 5));  // an empty corner
  tapAt(prompt, caption->mapTo(prompt, caption->rect().center()));
  tapAt(prompt, info->mapTo(prompt, info->rect().center()));
  KitAccount::install(nullptr);
  ASSERT_EQ(account->contexts.size(), 3u);
  for (QWidget* context : account->contexts) EXPECT_EQ(context->window(), prompt);
}

// --- Editor rows -------------------------------------------------------------------------------

class KitRowsEditor : public KitRows {
 protected:
  void SetUp() override {
    KitRows::SetUp();
    data.add("skillcommondata", {{"id", "INT"}, {"_skillName", "STR"}, {"_SkillIconType", "INT"}},
             {{I(7), S("skill_name_7"), I(12)}});
    texts.current("skill_name_7", "Attack Boost");
  }
  LocalTexts texts;
  GameTables data;
};

TEST_F(KitRowsEditor, SkillItemZoomsWhilePressedAndPassesTheSkillId) {
  std::vector<std::int64_t> pressed;
  QWidget* row = shared_editor::buildEditorSkillItem(7, [&](std::int64_t id) { pressed.push_back(id); });
  auto owner = shown(row, QSize(300, 40));
  auto* zoom = qobject_cast<TapZoom*>(row);
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(row->findChild<OutlinedText*>()->text(), "Attack Boost");
  const auto names = pictureNames(row);
  EXPECT_NE(std::find(names.begin(), names.end(), "img_icon_misc/img_icon_misc_12"), names.end());

  sendMouse(row, QEvent::MouseButtonPress, QPoint(150, 20));
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(zoom->scale(), TapZoom::kPressedScale); }, 1000));
  EXPECT_TRUE(pressed.empty());
  sendMouse(row, QEvent::MouseButtonRelease, QPoint(150, 20));
  EXPECT_EQ(pressed, std::vector<std::int64_t>{7});
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(zoom->scale(), 1.0); }, 1000));

  // Released outside the row: back to full size, no tap.
  sendMouse(row, QEvent::MouseButtonPress, QPoint(150, 20));
  sendMouse(row, QEvent::MouseButtonRelease, QPoint(150, 90));
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(zoom->scale(), 1.0); }, 1000));
  EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(KitRowsEditor, RowsWithoutASkillRowAndCommonRows) {
  std::vector<std::int64_t> pressed;
  QWidget* missing = shared_editor::buildEditorSkillItem(99, [&](std::int64_t id) { pressed.push_back(id); });
  auto ownerMissing = shown(missing, QSize(300, 40));
  EXPECT_EQ(missing->findChild<OutlinedText*>()->text(), "");
  const auto names = pictureNames(missing);
  EXPECT_NE(std::find(names.begin(), names.end(), AssetPaths::kQuestionMark), names.end());
  tapAt(missing, QPoint(150, 20));
  EXPECT_EQ(pressed, std::vector<std::int64_t>{99});

  int commonTaps = 0;
  auto* icon = new QWidget();
  QWidget* common = shared_editor::buildEditorCommonItem("Common", icon, [&] { ++commonTaps; });
  auto ownerCommon = shown(common, QSize(300, 40));
  EXPECT_EQ(common->findChild<OutlinedText*>()->text(), "Common");
  EXPECT_EQ(icon->size(), QSize(16, 16));
  EXPECT_TRUE(common->isAncestorOf(icon));
  tapAt(common, QPoint(150, 20));
  EXPECT_EQ(commonTaps, 1);
}

TEST_F(KitRowsEditor, SkillGroupCaptions) {
  struct Case {
    int group;
    const char* localised;  // nullptr: none
    QString shown;
  };
  for (const Case& c : {Case{3, nullptr, "武器技能"}, Case{3, "Weapon skills", "Weapon skills"},
                        Case{0, nullptr, "装备技能"}, Case{4, nullptr, ""}}) {
    SCOPED_TRACE(c.group);
    LocalTexts local;
    if (c.localised) local.current("loc_qyrn_skill_weapon_only", c.localised);
    QWidget* caption = shared_editor::buildEditorSkillGroup(c.group);
    auto owner = shown(caption, QSize(300, 40));
    auto* text = caption->findChild<OutlinedText*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), c.shown);
    // The 100-wide band sits at the left, the name inset 5 inside it.
    EXPECT_EQ(text->mapTo(caption, QPoint(0, 0)).x(), 5);
    EXPECT_EQ(text->parentWidget()->width(), 100);
  }
}

}  // namespace
