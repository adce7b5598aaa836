// The gear views' dialogs in a running shell, over the default data set: the weapon-tree dialog
// (its start offset, header, picks, long presses and Escape), the save dialog and the build's name
// bar (values handed back, focus and closing, the preset grids), and the sharpness gauge's frame.
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolTip>

#include <any>
#include <optional>

#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "support/default_data_set.h"
#include "support/pointer_input.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/game/widgets/gear/build_name_bar.h"
#include "ui/game/widgets/gear/dialog_save_build.h"
#include "ui/game/widgets/gear/dialog_weapontree.h"
#include "ui/game/widgets/gear/shared_dialog_weapon_tree.h"
#include "ui/game/widgets/gear/weapon_gauge.h"
#include "ui/game/widgets/gear/weapon_tree_grid_view.h"
#include "ui/game/widgets/gear/weapon_tree_row_header.h"
#include "ui/game/widgets/gear/weapon_tree_style.h"
#include "ui/kit/bidirectional_scroll_view.h"
#include "ui/kit/shared_widgets.h"
#include "ui/shell/main_scaffold.h"

namespace {

class GearDialogs : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    REQUIRE_DEFAULT_DATA_SET();
  }

  template <class T>
  T* shownDialog() const {
    return topDialog() ? qobject_cast<T*>(topDialog()->view()) : nullptr;
  }

  // The first weapon of the long sword tree at or below `row`, with its cell.
  static std::int64_t weaponFrom(std::size_t row, int* rowOut = nullptr, int* columnOut = nullptr) {
    const auto& rows = WeaponTreeCache::weaponTreeGrids.at(0);
    for (std::size_t r = row; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        if (rows[r][c].weaponId == 0) continue;
        if (rowOut) *rowOut = static_cast<int>(r);
        if (columnOut) *columnOut = static_cast<int>(c);
        return rows[r][c].weaponId;
      }
    }
    return 0;
  }
};

class WeaponTree : public GearDialogs {
 protected:
  // The long sword tree without a current weapon, in a window of `size`.
  SharedDialogWeaponTree* openTree(QSize size) {
    start(size);
    dialog_weapontree::showWeaponTree(0, [](int, std::optional<std::int64_t>) {});
    settle();
    return shownDialog<SharedDialogWeaponTree>();
  }
};

TEST_F(WeaponTree, TheStartOffsetCentresTheCurrentWeaponWithinTheGrid) {
  const QSizeF screen(1280, 800);
  const QSizeF grid(320, 40 * 31);
  const struct {
    const char* what;
    std::optional<std::array<std::int64_t, 2>> at;
    QSizeF screen;
    QPointF offset;
  } cases[] = {
      {"no current weapon: the top left", std::nullopt, screen, {0, 0}},
      {"near the first row: never negative", std::array<std::int64_t, 2>{0, 0}, screen, {0, 0}},
      {"a screen larger than the grid: 0", std::array<std::int64_t, 2>{30, 8}, QSizeF(2000, 2000), {0, 0}},
      // y = 30.5 × 32 − 400 + 50 − 10; rows count 32 here.
      {"further down: centred", std::array<std::int64_t, 2>{30, 8}, screen, {0, 616}},
      {"at the bottom: within grid and margins", std::array<std::int64_t, 2>{39, 9}, screen, {0, 640}},
      // x = 9.5 × 32 − 150 + 100 − 10 = 244, beyond the 320 + 200 − 300 there is.
      {"a narrow screen scrolls across", std::array<std::int64_t, 2>{10, 9}, QSizeF(300, 800), {220, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SharedDialogWeaponTree::initialOffset(c.at, c.screen, grid), c.offset);
  }
  EXPECT_EQ(SharedDialogWeaponTree::seriesKey(-3), "WeaponSeries_m3");
  EXPECT_EQ(SharedDialogWeaponTree::seriesKey(12), "WeaponSeries_12");
}

TEST_F(WeaponTree, WithoutACurrentWeaponNothingShinesAndTheTreeStartsAtTheTop) {
  auto* dialog = openTree({400, 400});
  ASSERT_NE(dialog, nullptr);
  WeaponTreeGridView* grid = dialog->grid();
  EXPECT_EQ(grid->rowCount(), static_cast<int>(WeaponTreeCache::weaponTreeGrids[0].size()));
  EXPECT_EQ(dialog->header()->labels().size(), grid->rowCount());
  for (const WeaponTreeRow& row : WeaponTreeCache::weaponTreeGrids[0]) {
    for (const WeaponTreeGrid& cell : row) EXPECT_FALSE(grid->shines(cell.weaponId));
  }
  EXPECT_EQ(dialog->scroller()->offset(), QPointF(0, 0));
  EXPECT_EQ(dialog->header()->offset(), 0);

  // The header follows vertical scrolling only.
  BidirectionalScrollView* scroller = dialog->scroller();
  dragUnder(scroller, {300, 300}, {300, 100}, 10);
  settle();
  ASSERT_GT(scroller->offset().y(), 0);
  EXPECT_EQ(dialog->header()->offset(), scroller->offset().y());
  const qreal y = scroller->offset().y();
  dragUnder(scroller, {300, 200}, {150, 200}, 10);
  settle();
  EXPECT_GT(scroller->offset().x(), 0);
  EXPECT_EQ(dialog->header()->offset(), y);
}

// The mouse wheel over the tree scrolls it, down and (with Shift) across, and the row labels go
// with it downwards only.
TEST_F(WeaponTree, TheMouseWheelScrollsTheTree) {
  // Narrower than the tree with its margins, so that it scrolls across too.
  auto* dialog = openTree({400, 400});
  ASSERT_NE(dialog, nullptr);
  BidirectionalScrollView* scroller = dialog->scroller();
  ASSERT_EQ(scroller->offset(), QPointF(0, 0));
  // Turned where the pointer rests on the grid.
  const auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
    turnWheel(scroller, QPoint(300, 300), angle, QPoint(), modifiers);
    settle();
  };
  wheel({0, -120}, Qt::NoModifier);
  const qreal y = scroller->offset().y();
  EXPECT_GT(y, 0);
  EXPECT_EQ(dialog->header()->offset(), y);
  wheel({0, -120}, Qt::ShiftModifier);
  EXPECT_GT(scroller->offset().x(), 0);
  EXPECT_EQ(scroller->offset().y(), y);
  EXPECT_EQ(dialog->header()->offset(), y);
  wheel({0, 120}, Qt::NoModifier);
  EXPECT_EQ(scroller->offset().y(), 0);
  EXPECT_EQ(dialog->header()->offset(), 0);
}

// Each row reads as its own: a row that carries on the series of the row above is named by its
// first weapon, so no two neighbouring rows share a label, and a label is drawn whole (on two
// lines where one is too narrow), not cut short.
TEST_F(WeaponTree, EveryRowLabelIsTheRowsOwnAndWhole) {
  start();
  for (int type = 0; type < static_cast<int>(WeaponTreeCache::weaponTreeGroupIds.size()); ++type) {
    SCOPED_TRACE(type);
    const QStringList labels = SharedDialogWeaponTree::rowLabels(type);
    const auto& series = WeaponTreeCache::weaponTreeGroupIds[static_cast<std::size_t>(type)];
    ASSERT_EQ(static_cast<std::size_t>(labels.size()), series.size());
    for (int row = 0; row < labels.size(); ++row) {
      SCOPED_TRACE(row);
      EXPECT_FALSE(labels[row].isEmpty());
      if (row > 0) {
        EXPECT_NE(labels[row], labels[row - 1]);
      }
      const bool continues =
          row > 0 && series[static_cast<std::size_t>(row)] == series[static_cast<std::size_t>(row - 1)];
      if (!continues) {
        EXPECT_EQ(labels[row].toStdString(),
                  Local::tr(SharedDialogWeaponTree::seriesKey(series[static_cast<std::size_t>(row)])));
      }
      const WeaponTreeRowHeader::Fitted fitted = WeaponTreeRowHeader::fit(labels[row], QFont());
      EXPECT_LE(fitted.lines.size(), 2);
      // Every character there, wherever the lines break.
      EXPECT_EQ(fitted.lines.join(QString()).remove(QLatin1Char(' ')),
                QString(labels[row]).remove(QLatin1Char(' ')));
    }
  }
}

// The tree reads on its own: nothing of the page below shows through, a weapon's cell tells its
// name where the pointer rests, and the back button covers no row label.
TEST_F(WeaponTree, TheTreeIsOpaqueNamesItsWeaponsAndKeepsItsLabelsClearOfTheBackButton) {
  auto* dialog = openTree({700, 500});
  ASSERT_NE(dialog, nullptr);
  const QImage shown = dialog->grab().toImage();
  const QColor corner = shown.pixelColor(shown.width() - 2, 2);
  EXPECT_EQ(corner.red() + corner.green() + corner.blue(), 0) << "opaque black behind the tree";

  int row = 0;
  int column = 0;
  const std::int64_t weapon = weaponFrom(0, &row, &column);
  ASSERT_NE(weapon, 0);
  WeaponTreeGridView* grid = dialog->grid();
  const QString name = grid->weaponName(weapon);
  EXPECT_FALSE(name.isEmpty());
  EXPECT_EQ(name.toStdString(), Local::getWeaponName(weapon, 0));
  EXPECT_TRUE(grid->weaponName(0).isEmpty());
  const QPoint at = grid->cellRect(row, column).center();
  QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
  QApplication::sendEvent(grid, &help);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }));
  EXPECT_EQ(QToolTip::text(), name);
  QToolTip::hideText();

  const QRect back(dialog->backButton()->mapTo(dialog, QPoint(0, 0)), dialog->backButton()->size());
  const QRect labels(dialog->header()->mapTo(dialog, QPoint(0, 0)), dialog->header()->size());
  EXPECT_FALSE(back.intersects(labels));
  EXPECT_LT(labels.bottom(), back.top());
}

TEST_F(WeaponTree, TheLabelsAboveTheBackButtonAreWholeAtEveryScrollOffset) {
  // The header ends above the back button; a label reaching past its end is left out rather than
  // cut, so no half label peeks out beside the button, whatever the grid's scroll offset.
  auto* dialog = openTree({700, 500});
  ASSERT_NE(dialog, nullptr);
  WeaponTreeRowHeader* header = dialog->header();
  const int labelHeight = static_cast<int>(st::weaponTree.labelHeight);
  for (int offset = 0; offset < WeaponTreeGridView::kCellHeight; offset += 2) {
    SCOPED_TRACE(offset);
    header->setOffset(offset);
    QImage shown(header->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    header->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    // The label boxes are centred: down the middle column, the painted run that reaches the
    // header's bottom edge, if any, is a whole box.
    int run = 0;
    for (int y = shown.height() - 1; y >= 0 && qAlpha(shown.pixel(shown.width() / 2, y)) > 0; --y) ++run;
    EXPECT_TRUE(run == 0 || run >= labelHeight - 1) << "a label cut to " << run << " px";
  }
}

TEST_F(WeaponTree, TheCurrentWeaponShinesAndAPickClosesWithItsId) {
  start();
  int row = 0;
  int column = 0;
  const std::int64_t current = weaponFrom(WeaponTreeCache::weaponTreeGrids[0].size() / 2, &row, &column);
  ASSERT_NE(current, 0);
  std::optional<int> action;
  std::optional<std::int64_t> picked;
  dialog_weapontree::showWeaponTree(
      0,
      [&](int a, std::optional<std::int64_t> id) {
        action = a;
        picked = id;
      },
      nullptr, current);
  settle();
  auto* dialog = shownDialog<SharedDialogWeaponTree>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->grid()->shines(current));
  const QPointF start =
      SharedDialogWeaponTree::initialOffset(WeaponTreeCache::weaponCoordinates.at(current),
                                            QSizeF(dialog->size()), QSizeF(dialog->grid()->gridSize()));
  EXPECT_EQ(dialog->scroller()->offset(), start);
  EXPECT_EQ(dialog->header()->offset(), start.y());

  // A tap on the cell of the first weapon of the first row.
  int firstRow = 0;
  int firstColumn = 0;
  const std::int64_t first = weaponFrom(0, &firstRow, &firstColumn);
  dialog->scroller()->setFocus();
  tapAt(dialog->grid(), dialog->grid()->cellRect(firstRow, firstColumn).center());
  settle();
  EXPECT_EQ(action, 1);
  EXPECT_EQ(picked, first);
  EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(WeaponTree, ALongPressOpensTheDetailPageAndEscapeClosesOnlyTheDialog) {
  start();
  int row = 0;
  int column = 0;
  const std::int64_t weapon = weaponFrom(0, &row, &column);
  std::optional<int> action;
  dialog_weapontree::showWeaponTree(0, [&](int a, std::optional<std::int64_t>) { action = a; });
  settle();
  auto* dialog = shownDialog<SharedDialogWeaponTree>();
  ASSERT_NE(dialog, nullptr);
  WeaponTreeGridView* grid = dialog->grid();
  const QPoint at = grid->cellRect(row, column).center();
  sendMouse(grid, QEvent::MouseButtonPress, at);
  const std::string detail = "app://enddrawer/detail/weapons?id=" + std::to_string(weapon);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !data->wikiHistory.empty() && data->wikiHistory.back() == detail; }));
  sendMouse(grid, QEvent::MouseButtonRelease, at);
  settle();
  // The detail page opens over the dialog, which picked nothing and stays below it.
  EXPECT_FALSE(action);
  EXPECT_EQ(shownDialog<SharedDialogWeaponTree>(), nullptr);
  const std::vector<QWidget*> layers = entries();
  EXPECT_NE(std::find_if(layers.begin(), layers.end(),
                         [&](QWidget* e) {
                           auto* route = qobject_cast<DialogRoute*>(e);
                           return route && route->view() == dialog;
                         }),
            layers.end());

  // Back on the dialog, Escape closes it with cancel, and nothing else.
  AppOp::drawerContext()->closeEndDrawer();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownDialog<SharedDialogWeaponTree>() == dialog; }));
  EXPECT_FALSE(action);
  escape();
  settle();
  EXPECT_EQ(action, 0);
  EXPECT_EQ(topDialog(), nullptr);
  EXPECT_TRUE(exits.empty());
  EXPECT_TRUE(ui->notices.empty());  // no quit question
}

using SaveDialog = GearDialogs;

TEST_F(SaveDialog, EscapeHandsBackTheValuesAndTheBuildCountsAsChanged) {
  start();
  auto build = std::make_shared<UserBuild>();
  build->name = "Mine";
  build->iconId = 5;
  build->colorId = 20;
  BuildNameBar* bar = build_widgets::buildBuildName(build);
  bar->setParent(root());
  bar->show();
  tap(bar);
  settle();
  ASSERT_NE(shownDialog<DialogSaveBuild>(), nullptr);
  escape();
  settle();
  EXPECT_EQ(topDialog(), nullptr);
  EXPECT_EQ(build->name, "Mine");
  EXPECT_EQ(build->iconId, 5);
  EXPECT_EQ(build->colorId, 20);
  EXPECT_TRUE(build->modified);
  delete bar;
}

TEST_F(SaveDialog, TapsOutsideFirstUnfocusThenCloseWithTheTypedName) {
  start();
  UserBuild build;
  build.name = "Old";
  std::optional<SaveBuildValues> got;
  dialog_save_build::showSaveDialog(build, [&](const SaveBuildValues& v) { got = v; });
  settle();
  auto* dialog = shownDialog<DialogSaveBuild>();
  ASSERT_NE(dialog, nullptr);
  QLineEdit* field = dialog->nameBar()->field();
  // Opened to name the build: the field has the focus.
  ASSERT_TRUE(dialog->nameFocused());
  field->selectAll();
  QTest::keyClicks(field, "New");
  EXPECT_EQ(dialog->values().name, "New");
  const QPoint outside(5, 5);
  tapAt(dialog, outside);
  settle();
  EXPECT_FALSE(dialog->nameFocused());
  ASSERT_EQ(shownDialog<DialogSaveBuild>(), dialog);
  EXPECT_FALSE(got);
  tapAt(dialog, outside);
  settle();
  EXPECT_EQ(topDialog(), nullptr);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name, "New");
  EXPECT_EQ(build.name, "Old");  // the dialog edits its own copy

  // The clear button empties the name, which goes back empty.
  dialog_save_build::showSaveDialog(build, [&](const SaveBuildValues& v) { got = v; });
  settle();
  dialog = shownDialog<DialogSaveBuild>();
  ASSERT_NE(dialog, nullptr);
  tap(dialog->nameBar()->clearButton());
  settle();
  EXPECT_EQ(dialog->nameBar()->field()->text(), "");
  escape();
  settle();
  EXPECT_EQ(got->name, "");
}

// Opened from the editor's name bar, the dialog takes what is typed at once (the old name
// selected, so it is replaced); Return saves it, and so does the OK button under the pickers,
// and Return still does after a tap took the focus from the field.
TEST_F(SaveDialog, TypedNameAndReturnOrOkSaveIt) {
  start();
  auto build = std::make_shared<UserBuild>();
  build->name = "Mine";
  BuildNameBar* bar = build_widgets::buildBuildName(build);
  bar->setParent(root());
  bar->show();
  const auto typeIntoWindow = [&](const QString& text) {
    for (const QChar c : text) {
      for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_A + (c.toUpper().unicode() - 'A'), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window->windowHandle(), &event);
      }
    }
    settle();
  };

  tap(bar);
  settle();
  auto* dialog = shownDialog<DialogSaveBuild>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->okButton()->isVisible());
  EXPECT_TRUE(dialog->panel()->rect().contains(dialog->okButton()->geometry()));
  typeIntoWindow("Kit");
  EXPECT_EQ(dialog->values().name, "Kit");
  pressKey(Qt::Key_Return);
  settle(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return topDialog() == nullptr; }, 2000));
  EXPECT_EQ(build->name, "Kit");
  EXPECT_TRUE(build->modified);

  // A tap inside the panel takes the focus from the field; Return then still saves.
  tap(bar);
  settle();
  dialog = shownDialog<DialogSaveBuild>();
  ASSERT_NE(dialog, nullptr);
  typeIntoWindow("Axe");
  tapAt(dialog->panel(), QPoint(dialog->panel()->width() / 2, 20));
  settle();
  EXPECT_FALSE(dialog->nameFocused());
  ASSERT_EQ(shownDialog<DialogSaveBuild>(), dialog);
  pressKey(Qt::Key_Return);
  settle(2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return topDialog() == nullptr; }, 2000));
  EXPECT_EQ(build->name, "Axe");

  // The OK button saves what is typed.
  tap(bar);
  settle();
  dialog = shownDialog<DialogSaveBuild>();
  ASSERT_NE(dialog, nullptr);
  typeIntoWindow("Bow");
  tap(dialog->okButton());
  settle();
  EXPECT_EQ(topDialog(), nullptr);
  EXPECT_EQ(build->name, "Bow");
  delete bar;
}

TEST_F(SaveDialog, ThePresetGridsMarkTheBuildsIconAndColour) {
  start();
  UserBuild build;
  build.iconId = 30;
  build.colorId = 22;
  DialogSaveBuild dialog(build);
  EXPECT_EQ(dialog.iconCells().size(), 84u);
  EXPECT_EQ(dialog.colourCells().size(), 27u);
  EXPECT_EQ(dialog.checkedIcons(), 1);
  EXPECT_EQ(dialog.checkedColours(), 1);
  dialog.chooseIcon(84);
  dialog.chooseColour(38);
  EXPECT_EQ(dialog.checkedIcons(), 1);
  EXPECT_EQ(dialog.iconCells().back()->property("checked").toBool(), true);
  EXPECT_EQ(dialog.values().iconId, 84);
  EXPECT_EQ(dialog.values().colorId, 38);
  // Ids that are no presets: nothing is checked.
  build.iconId = 999;
  build.colorId = 999;
  DialogSaveBuild none(build);
  EXPECT_EQ(none.checkedIcons(), 0);
  EXPECT_EQ(none.checkedColours(), 0);

  // A colour that is no preset leaves the icon as white (preset 2) does; a preset tints it.
  const auto picture = [](int colour) {
    QWidget* icon = shared_widgets::buildBuildIcon(7, colour);
    icon->resize(32, 32);
    const QImage image = icon->grab().toImage();
    delete icon;
    return image;
  };
  EXPECT_EQ(picture(999), picture(2));
  EXPECT_NE(picture(999), picture(20));
}

TEST(WeaponGaugeSharpness, TheFrameMarksTheHandicraftPart) {
  testApp<QApplication>();
  const std::vector<std::int64_t> base{50, 60, 80, 60, 40, 0, 0};  // 290 points
  const std::vector<std::int64_t> full{50, 60, 80, 60, 40, 35, 15};
  WeaponGauge skilled(base, full, 3);
  EXPECT_DOUBLE_EQ(skilled.frameLeft(), 290 * 110.0 / 400 - 2);
  EXPECT_DOUBLE_EQ(skilled.frameWidth(), 110.0 * 3 * 10 / 400 + 4);
  EXPECT_EQ(skilled.shown().level, 3);
  WeaponGauge plain(base, full, 0);
  EXPECT_EQ(plain.frameWidth(), 0);
  EXPECT_EQ(plain.shown().segments, base);
  WeaponGauge empty({}, {}, 5, 10);
  EXPECT_TRUE(empty.shown().segments.empty());
  EXPECT_EQ(empty.sizeHint(), QSize(112, 12));
}

}  // namespace
