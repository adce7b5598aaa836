/*
 * Plugs the shell into the kit's seams: "app:" links go to Nav, web URLs go to AppOp fully
 * encoded, and a page is popped from the view's nearest PageNavigator.
 */
#include "ui/shell/kit_shell_seams.h"

#include <memory>

#include "ui/kit/kit_seams.h"
#include "ui/shell/app_op.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"

namespace {

class ShellLinkHandler : public LinkHandler {
 public:
  void navigate(const QString& appUrl) override { Nav::navigate(appUrl); }
  void openUrl(const QUrl& url) override { AppOp::openUrl(url.toString(QUrl::FullyEncoded).toStdString()); }
};

class ShellPageStacks : public PageStackAccess {
 public:
  void popPage(QWidget* view) override {
    // A view under no navigator is left as it is.
    if (PageNavigator* stack = PageNavigator::of(view)) stack->pop(false);
  }
};

}  // namespace

void installKitShellSeams() {
  LinkHandler::install(std::make_shared<ShellLinkHandler>());
  PageStackAccess::install(std::make_shared<ShellPageStacks>());
}
