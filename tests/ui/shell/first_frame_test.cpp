// The window's first frame is the themed loading view: it is built before the window shows, and
// the data-set load (which holds the interface thread) starts only once that frame is on screen.
// Behind the view tree the window paints the theme's background, never black.

#include "shell_fixture.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/script_root_widget.h"

namespace {

// What the program looked like when its window painted its first frame.
class FirstExposeSpy : public QObject {
 public:
  explicit FirstExposeSpy(std::shared_ptr<FakeBackend> backend) : backend_(std::move(backend)) {
    qApp->installEventFilter(this);
  }
  ~FirstExposeSpy() override { qApp->removeEventFilter(this); }

  bool seen = false;
  int dataLoadsAtFirstFrame = -1;
  bool loadingAtFirstFrame = false;
  bool tabsBuiltAtFirstFrame = false;
  bool progressShownAtFirstFrame = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (seen || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() != MainWindow::instance()) return false;
    seen = true;
    dataLoadsAtFirstFrame = backend_->dataLoads;
    loadingAtFirstFrame = GlobalState::instance().loading.value;
    MainWindow* main = MainWindow::instance();
    auto* tabs = main ? main->findChild<ScriptRootWidget*>() : nullptr;
    tabsBuiltAtFirstFrame = tabs != nullptr;
    progressShownAtFirstFrame = tabs && tabs->tabPageBuilder(0)->view() == nullptr;
    return false;
  }

 private:
  std::shared_ptr<FakeBackend> backend_;
};

TEST_F(ShellFixture, TheFirstFrameIsTheLoadingViewAndTheDataLoadComesAfterIt) {
  FirstExposeSpy spy(backend);
  start();
  ASSERT_TRUE(spy.seen);
  EXPECT_TRUE(spy.tabsBuiltAtFirstFrame);
  EXPECT_TRUE(spy.loadingAtFirstFrame);
  EXPECT_TRUE(spy.progressShownAtFirstFrame);
  EXPECT_EQ(spy.dataLoadsAtFirstFrame, 0);
  EXPECT_EQ(backend->dataLoads, 1);
}

// Between two view trees (a restart hides the old one before the new one has drawn) and under any
// part a tree leaves undrawn, the window shows the theme's background picture, not black.
TEST_F(ShellFixture, WhereNoViewTreeHasDrawnTheWindowShowsTheThemesBackground) {
  start();
  ASSERT_FALSE(themeBackgroundFile().isEmpty());
  CoverPicture alone(themeBackgroundFile());
  alone.resize(window->size());
  const QImage theme = alone.grab().toImage();
  RootHost* host = window->findChild<RootHost*>();
  ASSERT_NE(host, nullptr);
  host->root()->hide();
  const QImage frame = window->grab().toImage();
  for (const QPoint p : {QPoint(20, 20), QPoint(640, 400), QPoint(1200, 780)}) {
    EXPECT_NE(frame.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_EQ(frame.pixelColor(p), theme.pixelColor(p)) << p.x() << "," << p.y();
  }
}

// A window that is not shown (the snapshot tool's samples, some tests) does not wait for a frame.
TEST_F(ShellFixture, AHiddenWindowStartsWithoutWaiting) {
  window = run(RunOptions{{1280, 800}, false});
  EXPECT_TRUE(processEventsUntil([] { return !GlobalState::instance().loading.value; }, 5000));
  EXPECT_EQ(backend->dataLoads, 1);
}

}  // namespace
