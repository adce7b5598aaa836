// The controls drawn with the theme: check boxes, the pull-down menu and the search field.
#include <gtest/gtest.h>

#include <QLabel>

#include <vector>

#include "support/qt_app.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_drop_down_menu.h"
#include "ui/kit/controls_search_bar.h"
#include "ui/kit/controls_test_util.h"
#include "ui/kit/image_views.h"
#include "ui/kit/theme_colors.h"

namespace controls_test {

// On a tap the check box reports its current value and does not flip it: true reports true, and
// after setValue(false) a tap reports false. The image name follows the value.
TEST(Controls, CheckBoxReportsItsValueUnchanged) {
  std::vector<bool> reported;
  SharedCheckBox on(true, [&](bool v) { reported.push_back(v); });
  on.resize(40, 40);
  on.show();
  tapAt(&on, {10, 10});
  EXPECT_EQ(reported, std::vector<bool>{true});
  auto* image = qobject_cast<ImageView*>(on.image());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sourceName(), "common/ui_checkbox_on");

  on.setValue(false);
  EXPECT_EQ(qobject_cast<ImageView*>(on.image())->sourceName(), "common/ui_checkbox_off");
  tapAt(&on, {10, 10});
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));

  // Without a callback it is a plain picture: nothing takes the tap.
  SharedCheckBox plain(true);
  plain.resize(40, 40);
  plain.show();
  // Without a callback the box builds only its image, with no widget to take the tap.
  EXPECT_EQ(plain.findChildren<QWidget*>().size(), 1);
}

// The builder gets a context that is not null, plus the value. It is called again on setValue. The
// tap callback is separate and gets no value.
TEST(Controls, ImageCheckboxBuildsItsLookAndReportsTaps) {
  int taps = 0;
  std::vector<bool> built;
  SharedImageCheckbox box(
      false,
      [&](QWidget* context, bool value) {
        EXPECT_NE(context, nullptr);
        built.push_back(value);
        return new QLabel(value ? "on" : "off");
      },
      [&] { ++taps; });
  box.resize(60, 30);
  box.show();
  tapAt(&box, {5, 5});
  EXPECT_EQ(taps, 1);
  box.setValue(true);
  EXPECT_EQ(built, (std::vector<bool>{false, true}));
  EXPECT_EQ(qobject_cast<QLabel*>(box.view())->text(), "on");
}

TEST(Controls, MenuListsUpwardsKeepsTheChoiceAndClosesOnTheScrim) {
  // The menu takes its colours from the theme, so the defaults must be assigned before it is
  // drawn.
  SharedColor::assignDefaults();
  QWidget window;
  window.resize(400, 400);
  std::vector<int> chosen;
  auto* anchor = new QLabel("Sort");
  anchor->setFixedSize(100, 30);
  auto* menu = new DropDownMenu(
      anchor, {"A", "B", "C"}, [&](int i) { chosen.push_back(i); }, 0, &window);
  menu->setGeometry(150, 300, 100, 30);
  window.show();

  // The anchor covers x 150 to 250 and y 300 to 330, so (200, 315) is its centre.
  tapAt(&window, {200, 315});  // on the anchor
  // The rows appear after the tap, not during it, so the test waits for all three.
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->rows().size() == 3; }));
  auto texts = [&] {
    QStringList t;
    for (DropDownMenuRow* row : menu->rows()) t << row->text() + (row->isSelected() ? "*" : "");
    return t;
  };
  // The menu opens upward and lists the rows in reverse, so A, the selected index 0, is at the
  // bottom next to the anchor.
  EXPECT_EQ(texts(), (QStringList{"C", "B", "A*"}));
  QWidget* box = menu->menuBox();
  const QRect boxRect(box->mapTo(&window, QPoint(0, 0)), box->size());
  // The box is 200 wide (twice the anchor's 100) and 35 high per row. Its bottom is at 300 and its
  // centre at about x 200, over the anchor.
  EXPECT_EQ(boxRect.width(), 200);
  EXPECT_EQ(boxRect.height(), 3 * 35);
  EXPECT_EQ(boxRect.bottom() + 1, 315 - 15) << "the box's bottom sits 15 above the anchor's centre";
  EXPECT_EQ(boxRect.center().x(), 199);

  DropDownMenuRow* rowB = menu->rows()[1];
  tapAt(&window, rowB->mapTo(&window, rowB->rect().center()));
  EXPECT_EQ(chosen, std::vector<int>{1});
  // Choosing a row closes the menu at once, but the box is removed only later, so the test waits
  // for it.
  EXPECT_FALSE(menu->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->menuBox() == nullptr; }));

  menu->open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->rows().size() == 3; }));
  EXPECT_EQ(texts(), (QStringList{"C", "B*", "A"}));
  tapAt(&window, {10, 390});  // the dimmed window, away from the box
  EXPECT_FALSE(menu->isOpen());
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->scrim() == nullptr; }));
  EXPECT_EQ(chosen, std::vector<int>{1}) << "the scrim closes without a choice";
}

// When open and close happen before any events are processed, no rows are ever built. Two passes
// of settleControls give any late step time to run.
TEST(Controls, MenuOpenedAndClosedWithinOneTurnLeavesNoEntry) {
  SharedColor::assignDefaults();
  QWidget window;
  window.resize(300, 300);
  auto* menu = new DropDownMenu(new QLabel("x"), {"A"}, {}, -1, &window);
  window.show();
  menu->open();
  menu->close();
  settleControls();
  settleControls();
  EXPECT_EQ(window.findChildren<DropDownMenuRow*>().size(), 0);
  menu->open();
  ASSERT_TRUE(QTest::qWaitFor([&] { return menu->rows().size() == 1; }));
  delete menu;  // the anchor goes: its menu goes with it
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window.findChildren<DropDownMenuRow*>().size(), 0);
}

TEST(Controls, SearchBarSubmitClearAndEdits) {
  QStringList changed, submitted;
  SearchBar bar([&](const QString& t) { changed << t; }, [&](const QString& t) { submitted << t; });
  bar.resize(200, 30);
  bar.show();
  EXPECT_EQ(bar.placeholderText(), QStringLiteral("找点什么.."));

  // Return with an empty field still submits the empty text, and nothing gets selected.
  QTest::keyClick(&bar, Qt::Key_Return);
  EXPECT_EQ(submitted, QStringList{""});
  EXPECT_FALSE(bar.hasSelectedText());

  QTest::keyClicks(&bar, "abc");
  EXPECT_EQ(changed, (QStringList{"a", "ab", "abc"}));
  QTest::keyClick(&bar, Qt::Key_Return);
  EXPECT_EQ(submitted, (QStringList{"", "abc"}));
  // Submitting text that is not empty selects all of it.
  EXPECT_EQ(bar.selectedText(), "abc");

  QWidget* mark = bar.clearMark();
  // Tapping the clear mark empties the field and reports the empty text through the change
  // callback.
  tapAt(&bar, mark->geometry().center());
  EXPECT_EQ(bar.text(), "");
  EXPECT_EQ(changed.last(), "");
}

}  // namespace controls_test
