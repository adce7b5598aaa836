/*
 * Adapts the shell's ShellUi interface to this layer's toasts and dialogs and installs it,
 * together with the back fallback and the overlay host.
 */
#include "ui/dialogs/dialog_layer.h"

#include <memory>

#include "ui/dialogs/dialogs.h"
#include "ui/kit/shared_game.h"
#include "ui/shell/back_button_handler.h"
#include "ui/shell/notify.h"
#include "ui/shell/overlay_kit_host.h"
#include "ui/shell/shell_ui.h"

namespace {

class DialogShellUi : public ShellUi {
 public:
  void showWarning(const QString& text, std::optional<QColor> color) override {
    SharedGame::showWarning(text, color);
  }
  void showNotify(const QString& title, const QString& message) override {
    dialogs::showNotify(title, message);
  }
  void showConfirm(const QString& title, const QString& message, bool html,
                   std::function<void(int action)> done) override {
    dialogs::showConfirm(
        title, message,
        [done = std::move(done)](int action) {
          // A confirmation action of 1 passes through as 1 and any other becomes 0; a null done is
          // skipped.
          if (done) done(action == 1 ? 1 : 0);
        },
        html);
  }
};

}  // namespace

void installDialogLayer() {
  ShellUi::install(std::make_shared<DialogShellUi>());
  // This only stores a hook: the back fallback is set when Notify runs the hook, and from then on
  // it asks Notify::onQuitApp.
  Notify::installBackFallback = [] { BackButtonHandler::fallback = [] { return Notify::onQuitApp(); }; };
  installOverlayKitHost();
}
