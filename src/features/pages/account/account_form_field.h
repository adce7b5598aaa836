// One text field of the account dialog's white cards: a leading icon, the text (hidden for
// passwords while the eye says so, with the eye toggle at the end), the hint while empty, and
// under it the line of the field's message, kept empty while there is none.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_tokens.h"

// The white cards of the dialog's forms: fields of an icon, a line edit (and the eye of a
// password) over an error line, grey lines between them.
struct AccountFormStyle {
  QMargins fieldPadding{25, tok::gap, 25, tok::gap};  // of every field of the dialog
  int fieldGap = 2;                                   // between a field's line and its error line
  int iconGap = tok::gap;                             // between the icon, the edit and the eye
  int icon = 22;                                      // a field's icon, unless the field says otherwise
  qreal hintPx = tok::textTitle;                      // a field's hint, unless the field says otherwise
  int editTextPx = tok::textTitle;
  int editMinHeight = 32;
  int hintInset = 2;  // the hint from the edit's text margin, and from its end
  int eyeGlyph = 15;
  int eyeBox = 24;
  int errorTextPx = tok::textBody;
  int cardWidth = 300;
  QMargins cardInset{2, 1, 2, 3};  // the painted card inside its view (its shadow's room)
  qreal cardRadius = 8;
  qreal shadowSpread = 1;  // the outer shadow is this much larger than the card
  qreal outerShadowDrop = 2;
  qreal innerShadowDrop = 1;
  QSize divider{250, 1};              // the grey line between fields
  QMargins formPadding{0, 23, 0, 0};  // above a form's first card
  int formGap = 12;                   // between a form's parts
};

namespace st {
inline constexpr AccountFormStyle accountForm{};
}  // namespace st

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
