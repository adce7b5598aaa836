// The shell's dialogs, toasts and URL launcher, as the layers below the interface reach them. The shell
// installs the real one (UserServices::setUi); tests record the calls.
#pragma once

#include <functional>
#include <string>

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows the confirmation dialog modally; `done` receives the index of the chosen action
  // (1 confirm). `htmlContent`: the message is an HTML fragment.
  virtual void showConfirm(const std::string& title, const std::string& message, bool htmlContent,
                           std::function<void(int action)> done) = 0;
  // Opens the address with the platform's URL launcher.
  virtual void openUrl(const std::string& url) = 0;
  // Shows a notice with a title, a plain message and only a confirming button.
  virtual void showNotice(const std::string& title, const std::string& message) = 0;
  // Shows a short warning toast.
  virtual void showWarning(const std::string& text) = 0;
};
