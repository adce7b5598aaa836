// One text field of the account dialog's white cards: a leading icon, the text (hidden for
// passwords while the eye says so, with the eye toggle at the end), the hint while empty, and
// under it the line of the field's message, kept empty while there is none.
#pragma once

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_me_metrics.h"

class QLabel;
class QVBoxLayout;
class StandardIconView;
class TapArea;

// A frameless line edit whose hint is drawn in its own style (grey, italic or not).
class HintLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  HintLineEdit(const QString& hint, bool italicHint, qreal hintSize, QWidget* parent = nullptr);
  const QString& hint() const { return hint_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString hint_;
  QFont hintFont_;
};

class AccountFormField : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    StandardIcon icon = StandardIcon::envelope;
    int iconSize = st::accountForm.icon;
    QString hint;
    bool italicHint = true;
    qreal hintSize = st::accountForm.hintPx;
    bool password = false;  // hidden text and the eye toggle
    bool email = false;     // no capitals, no completion
    bool capitalizeWords = false;
    int errorMaxLines = 2;
  };

  // `onEdited` gets every change of the text; `onToggle` runs when the eye is tapped.
  AccountFormField(const Options& options, std::function<void(const QString&)> onEdited,
                   std::function<void()> onToggle = {}, QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return edit_; }
  // Puts `text` in when it differs (a pre-filled remembered account), keeping the cursor otherwise.
  void syncText(const QString& text);
  void setObscured(bool obscured);
  bool obscured() const;
  void setError(const std::optional<QString>& message);
  // The message shown, empty for none.
  QString error() const;
  // The eye toggle, or nullptr for plain fields.
  TapArea* eye() const { return eye_; }

 private:
  Options options_;
  HintLineEdit* edit_;
  TapArea* eye_ = nullptr;
  StandardIconView* eyeIcon_ = nullptr;
  QLabel* error_;
};

// The dialog's white card of fields: 300 wide, corners of 8, a soft shadow, the fields separated
// by grey lines 250 × 1.
QWidget* buildFieldCard(const QList<QWidget*>& fields);
// The column of a page of fields: its views centred, each at its own width, under 23 of space.
QVBoxLayout* buildFormColumn(QWidget* page);
