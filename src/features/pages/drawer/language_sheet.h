// The bottom action sheet of the language rows: a title, a message view, one action per offered
// language (labelled with its name) and a cancel button. An action closes the sheet with its
// index, cancel with −1; a tap outside or the back action closes it with none. When the languages
// are more than the window holds, the actions scroll.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class LanguageSheet : public QWidget {
  Q_OBJECT

 public:
  LanguageSheet(const QString& title, QWidget* message, const std::vector<QString>& actions,
                QWidget* parent = nullptr);

  // The action buttons in order, and the cancel button (tests tap them).
  const std::vector<QWidget*>& actions() const { return actions_; }
  QWidget* cancelButton() const { return cancel_; }

 private:
  std::vector<QWidget*> actions_;
  QWidget* cancel_;
};

// The message of the interface-language sheet: the explanation, and under it a tappable line with
// a check box for "also change the data language". A tap flips `flag` and redraws this view alone.
class AlsoDataLanguageMessage : public QWidget {
  Q_OBJECT

 public:
  AlsoDataLanguageMessage(std::shared_ptr<bool> flag, QWidget* parent = nullptr);
  QWidget* toggle() const { return toggle_; }

 private:
  void rebuildToggle();

  std::shared_ptr<bool> flag_;
  QWidget* toggle_;
  class QVBoxLayout* column_;
};
