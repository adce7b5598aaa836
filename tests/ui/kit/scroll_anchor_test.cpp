// A scroll area keeps the player's place through a resize: the block at the top of its view is at
// the top again after the window changed width and the blocks went into other columns, also when
// the page built them anew for the new width, when the area was hidden while the window changed,
// and for a block taller than the view; a view at its top stays there, and a page that scrolls
// its view itself as it changes size has the last word. The same through a rebuild of the page's
// own (a refresh), shown or hidden meanwhile.
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "support/settle.h"
#include "ui/kit/masonry_layout.h"
#include "ui/kit/scroll_anchor.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

constexpr int kBlocks = 30;
constexpr int kColumnWidth = 200;

// A page of blocks of different heights in as many columns as 200 px allow, as the wiki's first
// page lays out its groups. `rebuilds`: a change of the column count builds the blocks anew.
class BlockPage : public QWidget {
 public:
  explicit BlockPage(bool rebuilds) : rebuilds_(rebuilds) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(area);
    build();
  }

  QWidget* block(int i) const { return area->widget()->findChild<QWidget*>(QString("block%1").arg(i)); }
  // Where block i starts below the top edge of the view.
  int belowTop(int i) const { return block(i)->mapTo(area->viewport(), QPoint(0, 0)).y(); }
  void scrollTo(int i, int into = 0) {
    area->verticalScrollBar()->setValue(block(i)->mapTo(area->widget(), QPoint(0, 0)).y() + into);
    settle();
  }
  // What a page's refresh does: the blocks built anew in the same columns, `grow` px taller (their
  // texts in another language), the place held through it.
  void refresh(int grow) {
    ScrollAnchor::holdThroughRebuild(area);
    grow_ = grow;
    build();
  }
  int builds = 0;
  QScrollArea* area;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int columns = std::max(1, width() / kColumnWidth);
    if (columns == columns_) return;
    columns_ = columns;
    if (rebuilds_) {
      build();
    } else if (auto* masonry = qobject_cast<MasonryLayout*>(area->widget()->layout())) {
      masonry->setColumns(columns);
    }
  }

 private:
  void build() {
    ++builds;
    auto* content = new QWidget;
    auto* masonry = new MasonryLayout(std::max(1, columns_), 10, 0, content);
    for (int i = 0; i < kBlocks; ++i) {
      auto* block = new QWidget;
      block->setObjectName(QString("block%1").arg(i));
      // One block taller than any view, the others 60 to 160.
      block->setFixedHeight(i == 20 ? 900 : 60 + (i * 37) % 100 + grow_);
      masonry->addWidget(block);
    }
    area->setWidget(content);
  }

  bool rebuilds_;
  int columns_ = 1;
  int grow_ = 0;
};

class ScrollAnchorTest : public ::testing::Test {
 protected:
  void SetUp() override { ThemedScrollBars::install(); }
  // A window of 620 × 400 (three columns) showing the page.
  std::unique_ptr<BlockPage> open(bool rebuilds) {
    auto page = std::make_unique<BlockPage>(rebuilds);
    page->resize(620, 400);
    page->show();
    settle();
    return page;
  }
  static void resizeTo(QWidget* window, int width) {
    window->resize(width, window->height());
    settle(10);
  }
};

TEST_F(ScrollAnchorTest, TheBlockAtTheTopStaysThereWhenTheColumnsChange) {
  struct Case {
    const char* what;
    bool rebuilds;
    int into;  // how far the top edge lies into the block
    int width;
  } const cases[] = {
      {"narrower, the same blocks", false, 0, 420},
      {"narrower, blocks built anew", true, 0, 420},
      {"wider, blocks built anew", true, 0, 1020},
      {"one column", false, 0, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto page = open(c.rebuilds);
    page->scrollTo(14, c.into);
    ASSERT_EQ(page->belowTop(14), -c.into);
    const int builds = page->builds;
    resizeTo(page.get(), c.width);
    EXPECT_EQ(page->builds, builds + (c.rebuilds ? 1 : 0));
    const int height = page->block(14)->height();
    // The same share of the block above the edge; it still shows.
    EXPECT_NEAR(page->belowTop(14), -c.into, 1);
    EXPECT_LT(-page->belowTop(14), height);
  }
}

TEST_F(ScrollAnchorTest, InsideABlockTallerThanTheViewThePlaceIsKeptToThePixel) {
  auto page = open(false);
  // One column: the tall block alone is in view.
  resizeTo(page.get(), 180);
  page->scrollTo(20, 300);
  resizeTo(page.get(), 420);
  EXPECT_EQ(page->belowTop(20), -300);
}

TEST_F(ScrollAnchorTest, AResizeWhileHiddenIsTakenWhenTheAreaShowsAgain) {
  // The page stands in a stack, under another page while the window changes (a list pushed over
  // the wiki's first page), and builds its blocks anew as it shows at the new width.
  QStackedWidget window;
  auto* page = new BlockPage(true);
  auto* other = new QWidget;
  window.addWidget(page);
  window.addWidget(other);
  window.resize(620, 400);
  window.show();
  settle();
  page->scrollTo(14);
  window.setCurrentWidget(other);
  settle();
  resizeTo(&window, 420);
  window.setCurrentWidget(page);
  settle(10);
  EXPECT_EQ(page->belowTop(14), 0);
}

TEST_F(ScrollAnchorTest, BlocksBuiltAnewWithoutAResizeKeepTheBlockAtTheTop) {
  // A page refreshing, as it does when a sub page opens over it and again as it closes: shown, or
  // hidden under another page (another tab) and shown again later; its blocks may come out taller.
  struct Case {
    const char* what;
    bool hidden;
    int grow;
  } const cases[] = {
      {"shown", false, 0},
      {"shown, the blocks taller", false, 25},
      {"hidden, then shown", true, 0},
      {"hidden, the blocks taller, then shown", true, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStackedWidget window;
    auto* page = new BlockPage(false);
    auto* other = new QWidget;
    window.addWidget(page);
    window.addWidget(other);
    window.resize(620, 400);
    window.show();
    settle();
    page->scrollTo(14);
    ASSERT_EQ(page->belowTop(14), 0);
    if (c.hidden) {
      window.setCurrentWidget(other);
      settle();
    }
    page->refresh(c.grow);
    settle(10);
    if (c.hidden) {
      window.setCurrentWidget(page);
      settle(10);
    }
    EXPECT_EQ(page->builds, 2);
    EXPECT_EQ(page->belowTop(14), 0);
  }
}

TEST_F(ScrollAnchorTest, AViewAtItsTopStaysAtItsTop) {
  auto page = open(true);
  ASSERT_EQ(page->area->verticalScrollBar()->value(), 0);
  EXPECT_EQ(ScrollAnchor::entryAtTop(page->area), nullptr);
  resizeTo(page.get(), 420);
  EXPECT_EQ(page->area->verticalScrollBar()->value(), 0);
  // Scrolled, the top entry is the block brought to the top, whatever the other columns show there.
  page->scrollTo(14);
  EXPECT_EQ(ScrollAnchor::entryAtTop(page->area), page->block(14));
}

TEST_F(ScrollAnchorTest, APageThatScrollsItselfAsItResizesHasTheLastWord) {
  // A page that starts anew as its area changes size (an editor's next item, from the top).
  auto page = open(false);
  page->scrollTo(14);
  page->resize(420, 400);
  page->area->verticalScrollBar()->setValue(0);
  settle(10);
  EXPECT_EQ(page->area->verticalScrollBar()->value(), 0);
}

}  // namespace
