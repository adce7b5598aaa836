// Waiting for a still interface: animations of finite length are driven to their end, endless ones
// (looping, or restarting themselves when they end) never hold the wait.
#include <gtest/gtest.h>

#include <QtCore/QVariantAnimation>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "support/qt_app.h"
#include "ui/shell/global_state.h"
#include "ui/shell/ui_idle.h"

namespace {

TEST(UiIdle, FiniteAnimationsEndEndlessOnesDoNotHoldTheWait) {
  testApp<QApplication>();
  bool& loading = GlobalState::instance().loading.value;
  const bool wasLoading = loading;
  loading = false;

  enum class Kind { finite, looping, restarting };
  const struct {
    Kind kind;
    bool runningAfter;
  } cases[] = {{Kind::finite, false}, {Kind::looping, true}, {Kind::restarting, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    QWidget window;
    window.resize(100, 100);
    window.show();
    // Ten seconds, twice the wait's time-out: only driving it ends it in time.
    auto* animation = new QVariantAnimation(&window);
    animation->setStartValue(0);
    animation->setEndValue(100);
    animation->setDuration(10000);
    if (c.kind == Kind::looping) animation->setLoopCount(-1);
    if (c.kind == Kind::restarting)
      QObject::connect(animation, &QAbstractAnimation::finished, animation,
                       [animation] { animation->start(); });
    animation->start();

    EXPECT_TRUE(UiIdle::waitUntilIdle(&window, 5000));
    EXPECT_EQ(animation->state() == QAbstractAnimation::Running, c.runningAfter);
    if (c.kind == Kind::finite) {
      EXPECT_EQ(animation->currentValue().toInt(), 100);
    }
  }
  loading = wasLoading;
}

}  // namespace
