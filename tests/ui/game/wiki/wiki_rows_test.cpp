/*
 * Checks the geometry of the wiki row builders: the sub item height, the param chip width, sheet
 * row backgrounds and header width, sheet table scaling, and the footer button's scale and press.
 * Each view is shown at a fixed size. Its size, scale or grabbed pixels are compared with numbers
 * worked out from fixed-size cells.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QVBoxLayout>

#include "ui/game/wiki/sheet_table.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/fit_box.h"
#include "wiki_test_support.h"

namespace {

class WikiRows : public WikiTest {};

// A 20-high cell of the given width, owned by whichever row it is passed to.
QWidget* fixedCell(int w) {
  auto* c = new QWidget();
  c->setFixedSize(w, 20);
  return c;
}

TEST_F(WikiRows, SubItemWithoutArgumentsIs16High) {
  auto view = shown(shared_wiki_widgets::buildSubItem(), QSize(200, 40));
  EXPECT_EQ(view->height(), 16);
}

// With length 120 the chip is fixed at 120; without a length, the line fills the layout's 400 and
// the chip sits at x 0.
TEST_F(WikiRows, ParamChipWidthWithAndWithoutLength) {
  auto fixed =
      std::unique_ptr<QWidget>(shared_wiki_widgets::buildParamValue(new QWidget(), "123", Qt::white, 120));
  EXPECT_EQ(fixed->minimumWidth(), 120);
  EXPECT_EQ(fixed->maximumWidth(), 120);

  auto* host = new QWidget();
  auto* l = new QVBoxLayout(host);
  l->setContentsMargins(0, 0, 0, 0);
  QWidget* line = shared_wiki_widgets::buildParamValue(new QWidget(), "123");
  l->addWidget(line);
  l->addStretch(1);
  auto owner = shown(host, QSize(400, 60));
  EXPECT_EQ(line->width(), 400);
  EXPECT_EQ(line->layout()->itemAt(0)->widget()->x(), 0);  // the chip stays at the start
}

TEST_F(WikiRows, SheetRowBackgroundsAndLeftoverHeader) {
  const auto rowImage = [](bool withBG) {
    QWidget* row = SheetRow::build({fixedCell(30), fixedCell(30)}, nullptr, withBG);
    auto owner = shown(row, QSize(200, 24));
    // The header gets what the cells leave: each 30-wide cell takes 31, so 200 - 62 = 138.
    EXPECT_EQ(row->findChild<QWidget*>("rowHeader")->width(), 200 - 2 * 31);
    return grabImage(row);
  };
  const QImage plain = rowImage(false);
  const QImage filled = rowImage(true);
  // Inside the last cell, away from the child.
  const QPoint inCell(200 - 31 + 15, 1);
  EXPECT_EQ(qAlpha(plain.pixel(inCell)), 0);
  EXPECT_GT(qAlpha(filled.pixel(inCell)), 0);
}

TEST_F(WikiRows, SheetTableScalesToItsSpaceBothWays) {
  for (const int space : {420, 200}) {
    std::vector<QWidget*> rows;
    for (int i = 0; i < 3; ++i)
      rows.push_back(SheetRow::build({fixedCell(30)}, SheetRow::buildCommonRowHeader("r")));
    auto* table = new SheetTable(rows, 400);
    const int nominalHeight = table->content()->height();
    // Three rows at width 400 give a nominal height of 72, 24 per row.
    EXPECT_EQ(nominalHeight, 72);
    auto owner = shown(table, QSize(space, table->heightForWidth(space)));
    EXPECT_NEAR(table->drawnSize().width(), space, 0.5);
    // The scale is space/400: at 200 the height is 72 * 0.5 = 36, and at 420 it is 75.6.
    EXPECT_NEAR(table->drawnSize().height(), nominalHeight * space / 400.0, 0.5);
  }
}

TEST_F(WikiRows, FooterButtonScalesAsAWholeAndPresses) {
  for (const qreal factor : {0.5, 2.0}) {
    int presses = 0;
    auto* label = new QWidget();
    label->setFixedSize(80, 20);
    auto* fit = qobject_cast<FitBox*>(shared_wiki_widgets::buildFooterButton(
        label, [&] { ++presses; }, Qt::darkRed, nullptr));
    ASSERT_NE(fit, nullptr);
    const QSize nominal = fit->nominalSize();
    // The height is three times the scaled nominal height, so the width is what limits the scale.
    auto owner = shown(fit, QSize(qRound(nominal.width() * factor), qRound(nominal.height() * factor * 3)));
    // Its aspect ratio kept: the width limits, the height has room to spare.
    EXPECT_NEAR(fit->scale(), factor, 0.01) << factor;
    tapAt(fit, fit->rect().center());
    // The press is waited for, then events are settled, to check that it fires exactly once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return presses > 0; }, 10000)) << factor;
    settle();
    EXPECT_EQ(presses, 1) << factor;
  }
}

}  // namespace
