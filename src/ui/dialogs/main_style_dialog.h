// The game-styled dialog frame: a fixed-size panel with, when titled, the table pictures and the
// title; an optional bottom row of cancel and OK buttons; and the caller's views over it.
//
// OK only runs its callback (the frame never closes on OK by itself). Cancel runs its callback,
// or closes with cancel. A tap outside the panel runs its callback, or prints "tap close!" and
// closes with cancel. The back action closes with cancel.
#pragma once

#include <QtCore/QRect>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

#include "ui/dialogs/dialog_parts.h"

class MainStyleDialog : public DialogView {
  Q_OBJECT

 public:
  // A view over the panel: at `rect` (panel coordinates) when given, else at its size hint,
  // centred across and `top` from the top.
  struct Child {
    QWidget* view = nullptr;
    std::optional<QRect> rect;
    int top = 0;
  };

  struct Options {
    // The panel's size; the usual one unless the dialog asks for its own.
    int width = 320;
    int height = 220;
    std::vector<Child> children;
    std::function<void()> onCancel;
    std::function<void()> onOk;
    std::function<void()> onTapOutside;
    std::function<void()> onTapInside;
    std::optional<QString> title;
    std::optional<QString> okText;
    std::optional<QString> cancelText;
    // The cancel button, not OK, takes the focus when shown (Return and Space press it): for
    // questions whose OK grants something.
    bool cancelIsDefault = false;
  };

  explicit MainStyleDialog(Options options, QWidget* parent = nullptr);

  // "loc_common_confirm" ("确定") and "loc_common_cancel" ("取消"), localised.
  static QString defaultOkText();
  static QString defaultCancelText();

  DialogPanel* panel() const { return panel_; }
  DialogTextButton* okButton() const { return ok_; }
  DialogTextButton* cancelButton() const { return cancel_; }
  // Closes the dialog with cancel (when it is in a route).
  void closeWithCancel();

 protected:
  void tapOutside() override;
  void placePanels() override;

 private:
  Options options_;
  DialogPanel* panel_;
  std::vector<QWidget*> backgrounds_;
  QWidget* title_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  DialogTextButton* ok_ = nullptr;
  DialogTextButton* cancel_ = nullptr;
};
