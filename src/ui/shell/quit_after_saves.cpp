#include "ui/shell/quit_after_saves.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/main_window.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/spinners.h"
#include "ui/shell/startup_backend.h"
#include "ui/shell/toast_layer.h"

namespace {

// The cover over the window while changes are saved before quitting: a spinner over a line of text.
struct SavingCoverStyle {
  QMargins padding{24, 24, 24, 24};
  int gap = 16;  // between the spinner and the text
  int textPx = tok::textTitle;
};
constexpr SavingCoverStyle kSavingCover{};

// The end under way: an object owned by the window (or the application without one), so that a
// window destroyed meanwhile (a test's) takes the wait with it.
QPointer<QObject>& waiting() {
  static QPointer<QObject> wait;
  return wait;
}

}  // namespace

bool quitUnderWay() {
  return waiting() != nullptr;
}

void quitAfterSaves(std::function<void()> quit) {
  if (waiting()) return;
  MainWindow* window = MainWindow::instance();
  auto* wait = new QObject(window ? static_cast<QObject*>(window) : QCoreApplication::instance());
  waiting() = wait;
  QPointer<QObject> alive(wait);
  auto cover = std::make_shared<QPointer<SavingCover>>();
  auto ended = std::make_shared<bool>(false);
  QPointer<MainWindow> closing(window);
  auto end = [alive, ended, cover, closing, quit = std::move(quit)] {
    if (*ended || !alive) return;
    *ended = true;
    waiting() = nullptr;
    alive->deleteLater();
    // The end closes the window (an application's quit closes every window first): that close
    // must not start the saves again.
    if (closing) closing->releaseClose();
    // What did not reach the service goes with the next start.
    StartupBackend::current().keepUnsentSaves();
    if (*cover) {
      (*cover)->hide();
      (*cover)->deleteLater();
    }
    quit();
  };
  QTimer::singleShot(kQuitSaveWaitMs, wait, end);
  StartupBackend::current().flushSaves(end);
  // Saves under way: the window says why it is still there.
  if (!*ended && window && window->isVisible()) {
    *cover = new SavingCover(window);
    (*cover)->show();
  }
}

SavingCover::SavingCover(QWidget* window) : QWidget(window) {
  setObjectName("savingCover");
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kSavingCover.padding);
  layout->setSpacing(kSavingCover.gap);
  layout->addStretch(1);
  layout->addWidget(new CircularProgress(this), 0, Qt::AlignHCenter);
  QLabel* text = ToastLayer::messageText(
      ShellData::current().tr("loc_common_saving_before_quit", "正在保存更改，请稍候…"), kSavingCover.textPx);
  text->setObjectName("savingText");
  layout->addWidget(text);
  layout->addStretch(1);
  setGeometry(window->rect());
  window->installEventFilter(this);
  raise();
  setFocus();
}

bool SavingCover::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void SavingCover::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), palette::scrimQuitting);
}

#include "moc_quit_after_saves.cpp"
