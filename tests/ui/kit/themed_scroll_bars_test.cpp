// Every scroll bar takes the theme once the style is installed, whatever view makes it and
// whatever style sheet the views around it set, and shows only while there is something to scroll;
// nothing else of the views changes.
#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

#include "support/scroll_bars.h"
#include "support/settle.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

class ThemedBars : public ::testing::Test {
 protected:
  void SetUp() override { ThemedScrollBars::install(); }
};

// A view in a window of 300 × 200 whose content is `contentHeight` high.
struct Scene {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  QScrollArea* area = new QScrollArea;
  QWidget* content = new QWidget;
  Scene(int contentHeight, const QString& windowSheet) {
    window->setStyleSheet(windowSheet);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    content->setMinimumSize(100, contentHeight);
    area->setWidgetResizable(true);
    area->setWidget(content);
    window->resize(300, 200);
    window->show();
    settle();
  }
};

TEST_F(ThemedBars, EveryBarHasTheWhiteThumbWhateverTheViewsAroundItSet) {
  const struct {
    const char* what;
    QString sheet;
  } cases[] = {
      {"no sheet of its own", QString()},
      // Pages make everything under their scroll areas transparent this way.
      {"transparent views",
       QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }")},
      {"a sheet for all", QStringLiteral("background: transparent;")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene(1000, c.sheet);
    QScrollBar* bar = scene.area->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->width(), ThemedScrollBars::kThickness);
    EXPECT_TRUE(themedThumb(bar)) << thumbColour(bar).name(QColor::HexArgb).toStdString();
    // The track shows beyond the thumb.
    bar->setValue(bar->minimum());
    const QColor track = barPicture(bar).pixelColor(bar->width() / 2, bar->height() - 4);
    EXPECT_TRUE(sameColour(track, ThemedScrollBars::trackColor()))
        << track.name(QColor::HexArgb).toStdString();
  }
}

TEST_F(ThemedBars, TextViewsAndListsTakeItToo) {
  std::vector<std::function<QAbstractScrollArea*()>> makers = {
      [] {
        auto* text = new QPlainTextEdit;
        for (int i = 0; i < 100; ++i) text->appendPlainText(QStringLiteral("line"));
        return text;
      },
      [] {
        auto* list = new QListWidget;
        for (int i = 0; i < 100; ++i) list->addItem(QStringLiteral("row"));
        return list;
      },
  };
  for (const auto& make : makers) {
    std::unique_ptr<QAbstractScrollArea> view(make());
    view->resize(200, 150);
    view->show();
    settle();
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_TRUE(themedThumb(view->verticalScrollBar()))
        << thumbColour(view->verticalScrollBar()).name(QColor::HexArgb).toStdString();
  }
}

TEST_F(ThemedBars, ABarShowsOnlyWhileThereIsSomethingToScroll) {
  Scene fits(150, QString());
  EXPECT_TRUE(shownScrollBars(fits.window.get()).empty());
  fits.content->setMinimumHeight(600);
  settle();
  EXPECT_EQ(shownScrollBars(fits.window.get()).size(), 1U);
}

// The rules reach the bars alone: the window's font and palette still reach every view in it,
// however deep.
TEST_F(ThemedBars, AWindowsFontAndPaletteStillReachItsViews) {
  Scene scene(1000, QString());
  auto* deep = new QWidget(scene.content);
  auto* deeper = new QWidget(deep);
  deep->show();
  deeper->show();
  settle();
  QFont font = scene.window->font();
  font.setPointSize(font.pointSize() + 3);
  scene.window->setFont(font);
  QPalette palette = scene.window->palette();
  palette.setColor(QPalette::Window, Qt::darkBlue);
  scene.window->setPalette(palette);
  settle();
  EXPECT_EQ(deeper->font().pointSize(), font.pointSize());
  EXPECT_EQ(deeper->palette().color(QPalette::Window), QColor(Qt::darkBlue));
  EXPECT_TRUE(themedThumb(scene.area->verticalScrollBar()));
}

TEST_F(ThemedBars, InstallingTwiceKeepsTheOneStyle) {
  QStyle* style = QApplication::style();
  ThemedScrollBars::install();
  EXPECT_EQ(QApplication::style(), style);
  EXPECT_TRUE(qApp->styleSheet().isEmpty()) << "no sheet for the whole application";
}

}  // namespace
