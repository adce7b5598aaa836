// The masonry layout over real widgets: items measured at the column width, hidden widgets left
// out, and a bottom-up stack standing on the bottom edge of a taller box.
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

#include "ui/kit/masonry_layout.h"

namespace {

QWidget* box(int height) {
  auto* w = new QWidget();
  w->setFixedHeight(height);
  return w;
}

TEST(MasonryLayoutTest, PlacesShownItemsAndStandsBottomUpStacksOnTheBottom) {
  QWidget host;
  auto* layout = new MasonryLayout(2, 10, 4, &host);
  QWidget* a = box(40);
  QWidget* hidden = box(500);
  QWidget* b = box(20);
  QWidget* c = box(30);
  for (QWidget* w : {a, hidden, b, c}) layout->addWidget(w);
  hidden->hide();
  // A label that wraps: measured at the column width, it grows taller when narrower.
  auto* text = new QLabel(QString("word ").repeated(40));
  text->setWordWrap(true);
  layout->addWidget(text);

  host.resize(410, 600);
  host.show();
  layout->activate();
  EXPECT_EQ(a->geometry(), QRect(0, 0, 200, 40));
  EXPECT_EQ(b->geometry(), QRect(210, 0, 200, 20));
  EXPECT_EQ(c->geometry(), QRect(210, 24, 200, 30));
  EXPECT_EQ(text->geometry().topLeft(), QPoint(0, 44));
  EXPECT_EQ(text->height(), text->heightForWidth(200));
  EXPECT_EQ(layout->heightForWidth(410), 44 + text->heightForWidth(200));

  layout->setColumns(1);
  layout->setBottomUp(true);
  layout->activate();
  // One column from the bottom edge of the 600-high box upwards: a lowest, the text on top.
  EXPECT_EQ(a->geometry(), QRect(0, 560, 410, 40));
  EXPECT_EQ(b->geometry(), QRect(0, 536, 410, 20));
  EXPECT_EQ(c->geometry(), QRect(0, 502, 410, 30));
  EXPECT_EQ(text->geometry().bottom(), 497);
}

}  // namespace
