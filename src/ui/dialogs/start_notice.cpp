#include "ui/dialogs/start_notice.h"

#include <QtCore/QEventLoop>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>

#include <any>

#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/start_check.h"

namespace {

// Room for the dialog's panel and a margin of the backdrop around it: the panel is the window's
// width less 20 and as high as its message (at most 80 % of the window's height): five lines of
// text fit, a longer message scrolls.
constexpr QSize kWindowSize(500, 270);

// The window manager's close button and Escape close the dialog as its OK does; without the
// program's window there is no back action to take them.
class CloseAsOk : public QObject {
 public:
  explicit CloseAsOk(DialogRoute* route) : QObject(route), route_(route) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != route_) return false;
    const bool escape =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (event->type() != QEvent::Close && !escape) return false;
    event->ignore();
    route_->popRoute();
    return true;
  }

 private:
  DialogRoute* route_;
};

}  // namespace

namespace start_notice {

void show(const QString& title, const QString& message) {
  QEventLoop loop;
  auto* dialog = new SharedDialogConfirmation(title, message, false, /*notifyOnly=*/true);
  // Opaque: there is no page under this window for the dialog's scrim to darken.
  auto* window = new DialogRoute(
      dialog, [&loop](int, const std::any&) { loop.quit(); }, palette::black);
  window->installEventFilter(new CloseAsOk(window));
  // Named and pictured as the program's window is, in the task bar too.
  window->setWindowTitle("Ollaro");
  const QString icon = shellAssetFile("game_logo/app-icon.png");
  if (!icon.isEmpty()) window->setWindowIcon(QIcon(icon));
  window->resize(kWindowSize);
  // Started from a menu, the window comes up over whatever the user was looking at.
  bringToFront(window);
  StartCheck::closeNoticeIfRequested(window, title + "\n" + message);
  loop.exec();
}

}  // namespace start_notice
