// A view put in the place of another in a shown page shows at once, so the list beside it keeps
// its room through the change: a list scrolled to its end stays at its end.
#include <gtest/gtest.h>

#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

#include "support/settle.h"
#include "ui/kit/kit_helpers.h"

namespace {

QWidget* bar() {
  auto* view = new QWidget();
  view->setFixedHeight(70);
  return view;
}

// A list above a bar in a holder of its own, as the saved collections stand above their buttons.
struct Page {
  QWidget window;
  QListWidget* list = new QListWidget();
  QVBoxLayout* holder = new QVBoxLayout();
  QVBoxLayout* column = new QVBoxLayout(&window);
  QWidget* shownBar = bar();

  Page() {
    for (int i = 0; i < 60; ++i) list->addItem(QStringLiteral("row %1").arg(i));
    column->addWidget(list, 1);
    column->addLayout(holder);
    holder->addWidget(shownBar);
    window.resize(300, 400);
    window.show();
    settle();
  }
};

TEST(KitHelpers, AViewPutInAnotherOnesPlaceShowsAtOnceAndTheListBesideKeepsItsEnd) {
  struct Case {
    const char* name;
    std::function<QWidget*(Page&)> replace;  // answers the new view
  };
  const Case cases[] = {
      {"the holder's content",
       [](Page& page) {
         QWidget* now = bar();
         kit_detail::replaceContent(page.holder, now);
         return now;
       }},
      {"one view of the column",
       [](Page& page) {
         QWidget* now = bar();
         kit_detail::replaceView(page.holder, page.shownBar, now);
         return now;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    QScrollBar* scroll = page.list->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    const int end = scroll->value();
    const int room = page.list->height();

    QWidget* now = c.replace(page);
    EXPECT_TRUE(now->isVisible());
    settle();
    EXPECT_EQ(page.list->height(), room);
    EXPECT_EQ(scroll->maximum(), end);
    EXPECT_EQ(scroll->value(), end);
    EXPECT_EQ(page.holder->count(), 1);
  }
}

}  // namespace
