// The plain toast and notification dialog the shell uses until the dialog and toast layer
// installs its own.
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

#include "base/sdk/core/logger.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/shell_ui.h"

namespace {

// Each toast deletes itself this long after it is shown, so a warning stays on screen for 2000 ms.
constexpr int kToastMs = 2000;
const QColor kToastDefault = palette::toastDefault;

// The plain dialog and toast: the dialog as wide as the window leaves it, within bounds.
struct BasicShellStyle {
  // Dialog width is the window width less dialogRoom, capped at dialogMaxWidth and then raised to
  // dialogMinWidth. At 1000 wide the panel is 450, at 300 wide it is 280, and at 100 wide the 80
  // left is raised to 100, filling the whole width.
  int dialogRoom = 20;  // of the window's width, left around the dialog
  int dialogMaxWidth = 450;
  int dialogMinWidth = 100;
  int toastMargin = 10;
};
constexpr BasicShellStyle kBasicShell{};

// A dimmed overlay entry with a centred panel; OK (and Cancel, when asked for) removes it.
class NotifyEntry : public QWidget {
 public:
  // A `done` callback adds a Cancel button and receives the pressed button's action; without one
  // only OK is shown. showNotify passes none, and showConfirm always passes one.
  NotifyEntry(const QString& title, const QString& message, bool html = false,
              std::function<void(int action)> done = {}) {
    setObjectName("notifyDialog");
    auto* panel = new QWidget(this);
    panel->setObjectName("notifyPanel");
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, palette::dialogPanel);
    palette.setColor(QPalette::WindowText, palette::textOnDark);
    panel->setPalette(palette);
    auto* column = new QVBoxLayout(panel);
    auto* titleLabel = new QLabel(title, panel);
    titleLabel->setObjectName("title");
    QFont font = titleLabel->font();
    font.setBold(true);
    titleLabel->setFont(font);
    auto* messageLabel = new QLabel(message, panel);
    messageLabel->setObjectName("message");
    messageLabel->setWordWrap(true);
    messageLabel->setTextFormat(html ? Qt::RichText : Qt::PlainText);
    auto* ok = new QPushButton("OK", panel);
    ok->setObjectName("ok");
    column->addWidget(titleLabel);
    column->addWidget(messageLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (done) {
      auto* cancel = new QPushButton("Cancel", panel);
      cancel->setObjectName("cancel");
      buttons->addWidget(cancel);
      // Cancel answers 0 and OK answers 1.
      QObject::connect(cancel, &QPushButton::clicked, this, [this] { close(0); });
    }
    buttons->addWidget(ok);
    column->addLayout(buttons);
    panel_ = panel;
    done_ = std::move(done);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { close(1); });
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // Same sizing as the style's fields: at a width of 600 the panel is min(580, 450) = 450 wide,
    // centred both ways after adjustSize fits its height to its contents.
    const int w = std::min(width() - kBasicShell.dialogRoom, kBasicShell.dialogMaxWidth);
    panel_->setFixedWidth(std::max(w, kBasicShell.dialogMinWidth));
    panel_->adjustSize();
    panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
  }
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette::scrimDialog); }
  // Presses are accepted here, so a click on the scrim never reaches the widgets underneath and
  // does not close the dialog.
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }

 private:
  void close(int action) {
    // The callback is moved out and cleared before anything else, so it runs at most once; it runs
    // only after the entry has left its overlay layer.
    const auto done = std::move(done_);
    done_ = nullptr;
    if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) layer->remove(this);
    if (done) done(action);
  }

  QWidget* panel_;
  std::function<void(int)> done_;
};

class BasicShellUi : public ShellUi {
 public:
  // The toast is a full-width label across the top of the current root; it is transparent for
  // mouse events, so it never blocks a tap. With no root, nothing is shown.
  void showWarning(const QString& text, std::optional<QColor> color) override {
    AppRoot* root = AppOp::context();
    if (!root) return;
    auto* toast = new QLabel(text, root);
    toast->setObjectName("toast");
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    toast->setAlignment(Qt::AlignCenter);
    toast->setMargin(kBasicShell.toastMargin);
    toast->setAutoFillBackground(true);
    QPalette palette = toast->palette();
    palette.setColor(QPalette::Window, color.value_or(kToastDefault));
    palette.setColor(QPalette::WindowText, palette::textOnDark);
    toast->setPalette(palette);
    toast->setFixedWidth(root->width());
    toast->adjustSize();
    toast->move(0, 0);
    toast->show();
    toast->raise();
    // The timer is bound to the toast, so if the toast is destroyed first with its root, the timer
    // is dropped instead of firing.
    QTimer::singleShot(kToastMs, toast, &QObject::deleteLater);
  }

  void showNotify(const QString& title, const QString& message) override {
    OverlayLayer* layer = OverlayLayer::of(nullptr);
    if (!layer) {
      consolePrint("show notify failed: context is null.");
      return;
    }
    layer->insert(new NotifyEntry(title, message));
  }

  void showConfirm(const QString& title, const QString& message, bool html,
                   std::function<void(int action)> done) override {
    OverlayLayer* layer = OverlayLayer::of(nullptr);
    if (!layer) {
      consolePrint("show confirm failed: context is null.");
      // When there is no layer, the callback still answers 0, as Cancel does, so a caller waiting
      // on the answer is never left without one.
      if (done) done(0);
      return;
    }
    layer->insert(new NotifyEntry(
        title, message, html, done ? std::move(done) : [](int) {}));
  }
};

std::shared_ptr<ShellUi>& uiSlot() {
  // Holds the installed UI for the whole run; it stays empty until the first current() or
  // install().
  static std::shared_ptr<ShellUi> ui;
  return ui;
}

}  // namespace

ShellUi& ShellUi::current() {
  auto& s = uiSlot();
  // The basic UI is made only on first use when none was installed, and after install(nullptr),
  // current() makes a basic one again.
  if (!s) s = std::make_shared<BasicShellUi>();
  return *s;
}

void ShellUi::install(std::shared_ptr<ShellUi> ui) {
  uiSlot() = std::move(ui);
}
