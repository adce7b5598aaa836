/*
 * Builds the account form's input rows and the white card that groups them. Each AccountFormField
 * puts an icon, a HintLineEdit and, for passwords, an eye TapArea in one row above an error label.
 * buildFieldCard places fields on a painted FieldCard with grey lines between them, and
 * buildFormColumn gives a page its top-centred column. The edit reports user edits through
 * onEdited and the eye only runs onToggle; the text is shown or hidden only when setObscured is
 * called, and syncText writes the owner's text back.
 */
#include "features/pages/account/account_form_field.h"

#include <QtGui/QPainter>
#include <QtGui/QValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_palette.h"

namespace {

const QColor kErrorRed(0xD3, 0x2F, 0x2F);

// Words start in capitals as they are typed (the nickname field).
class CapitalizeWords : public QValidator {
 public:
  using QValidator::QValidator;
  // Capitalises in place and always accepts, so no keystroke is ever rejected; "john doe" becomes
  // "John Doe", while capitals typed mid-word stay as typed.
  State validate(QString& input, int&) const override {
    for (qsizetype i = 0; i < input.size(); ++i) {
      if ((i == 0 || input[i - 1].isSpace()) && input[i].isLower()) input[i] = input[i].toUpper();
    }
    return Acceptable;
  }
};

class FieldCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Elevation 2: two faint offset layers under the white card.
    const AccountFormStyle& st = st::accountForm;
    // The card is drawn inside cardInset, the same margins buildFieldCard gives the card's layout,
    // so the fields line up with the painted white area.
    const QRectF card = QRectF(rect()).marginsRemoved(QMarginsF(st.cardInset));
    const qreal spread = st.shadowSpread;
    const qreal outerRadius = st.cardRadius + spread;
    p.setBrush(palette::accountCardShadowOuter);
    // The outer shadow grows by shadowSpread on every side and its radius by the same amount, so
    // its corners stay concentric with the card's.
    p.drawRoundedRect(card.translated(0, st.outerShadowDrop).adjusted(-spread, -spread, spread, spread),
                      outerRadius, outerRadius);
    p.setBrush(palette::accountCardShadowInner);
    p.drawRoundedRect(card.translated(0, st.innerShadowDrop), st.cardRadius, st.cardRadius);
    p.setBrush(palette::accountField);
    p.drawRoundedRect(card, st.cardRadius, st.cardRadius);
  }
};

class GreyLine : public QWidget {
 public:
  GreyLine() { setFixedSize(st::accountForm.divider); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette::accountDivider); }
};

}  // namespace

HintLineEdit::HintLineEdit(const QString& hint, bool italicHint, qreal hintSize, QWidget* parent)
    : QLineEdit(parent), hint_(hint) {
  TextStyle text;
  text.color = palette::textOnLight;
  text.size = st::accountForm.editTextPx;
  text.weight = QFont::DemiBold;
  setFont(text.font());
  // With no frame and a base in the field colour, the edit blends into the white card.
  setFrame(false);
  setAttribute(Qt::WA_MacShowFocusRect, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, palette::accountField);
  pal.setColor(QPalette::Text, palette::textOnLight);
  setPalette(pal);
  setAccessibleName(hint);
  TextStyle hintStyle;
  hintStyle.size = hintSize;
  hintStyle.italic = italicHint;
  hintFont_ = hintStyle.font();
  setMinimumHeight(st::accountForm.editMinHeight);
}

void HintLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  // The hint is painted over the normal drawing only while the text is empty, so the first typed
  // character replaces it.
  if (!text().isEmpty()) return;
  QPainter p(this);
  p.setFont(hintFont_);
  p.setPen(palette::accountFieldHint);
  const int inset = st::accountForm.hintInset;
  // The hint starts after the left text margin plus hintInset and keeps hintInset free on the
  // right.
  const QRect box = rect().adjusted(textMargins().left() + inset, 0, -inset, 0);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, hint_);
}

AccountFormField::AccountFormField(const Options& options, std::function<void(const QString&)> onEdited,
                                   std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), options_(options) {
  const AccountFormStyle& st = st::accountForm;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(st.fieldPadding);
  column->setSpacing(st.fieldGap);
  auto* row = new QHBoxLayout;
  row->setSpacing(st.iconGap);
  row->addWidget(new StandardIconView(options.icon, options.iconSize, palette::textOnLight), 0,
                 Qt::AlignVCenter);
  edit_ = new HintLineEdit(options.hint, options.italicHint, options.hintSize);
  if (options.email) edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  if (options.capitalizeWords) edit_->setValidator(new CapitalizeWords(edit_));
  // Only textEdited is forwarded, so text set through syncText does not call back into onEdited.
  connect(edit_, &QLineEdit::textEdited, this, [onEdited = std::move(onEdited)](const QString& t) {
    if (onEdited) onEdited(t);
  });
  row->addWidget(edit_, 1);
  if (options.password) {
    edit_->setEchoMode(QLineEdit::Password);
    // These hints replace the email hints set above, so a field marked both email and password
    // keeps only the password hints.
    edit_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    eyeIcon_ = new StandardIconView(StandardIcon::eye, st.eyeGlyph, palette::textOnLight);
    // A tap on the eye runs onToggle alone; the icon and echo mode change only through
    // setObscured.
    eye_ = new TapArea(eyeIcon_, std::move(onToggle));
    eye_->setFixedSize(st.eyeBox, st.eyeBox);
    eye_->setCursor(Qt::PointingHandCursor);
    row->addWidget(eye_, 0, Qt::AlignVCenter);
  }
  column->addLayout(row);
  error_ = new QLabel;
  error_->setWordWrap(true);
  TextStyle errorStyle;
  errorStyle.size = st.errorTextPx;
  error_->setFont(errorStyle.font());
  QPalette pal = error_->palette();
  pal.setColor(QPalette::WindowText, kErrorRed);
  error_->setPalette(pal);
  // The line of the message is kept while there is none, so a message that comes or goes never
  // moves the controls under the card (a click aimed at one would land on the next).
  error_->setText(QStringLiteral("X"));
  const int oneLine = error_->sizeHint().height();
  error_->clear();
  error_->setMinimumHeight(oneLine);
  // At most `errorMaxLines` lines of the error's text.
  error_->setMaximumHeight(oneLine + (options_.errorMaxLines - 1) * error_->fontMetrics().lineSpacing());
  column->addWidget(error_);
}

void AccountFormField::syncText(const QString& text) {
  // Setting only on a difference keeps the cursor and selection when the owner echoes back the
  // text the user just typed.
  if (edit_->text() != text) edit_->setText(text);
}

void AccountFormField::setObscured(bool obscured) {
  // Returns early for non-password fields, whose eye_ is null, and when the state would not
  // change.
  if (!options_.password || obscured == this->obscured()) return;
  edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
  // An eye while hidden, a crossed eye while the text shows.
  auto* icon = new StandardIconView(obscured ? StandardIcon::eye : StandardIcon::eyeCrossed,
                                    st::accountForm.eyeGlyph, palette::textOnLight);
  eyeIcon_ = icon;
  eye_->setChild(icon);
}

bool AccountFormField::obscured() const {
  return edit_->echoMode() == QLineEdit::Password;
}

void AccountFormField::setError(const std::optional<QString>& message) {
  // An empty optional clears the text; the label's minimum height keeps its line, so the layout
  // does not move.
  error_->setText(message.value_or(QString()));
}

QString AccountFormField::error() const {
  return error_->text();
}

QWidget* buildFieldCard(const QList<QWidget*>& fields) {
  auto* card = new FieldCard;
  card->setFixedWidth(st::accountForm.cardWidth);
  auto* column = new QVBoxLayout(card);
  // The fields sit on the painted card.
  column->setContentsMargins(st::accountForm.cardInset);
  column->setSpacing(0);
  for (int i = 0; i < fields.size(); ++i) {
    // A divider goes only between fields: n fields get n − 1 lines, and a single field gets none.
    if (i > 0) column->addWidget(new GreyLine, 0, Qt::AlignHCenter);
    column->addWidget(fields[i]);
  }
  return card;
}

QVBoxLayout* buildFormColumn(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(st::accountForm.formPadding);
  column->setSpacing(st::accountForm.formGap);
  column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  return column;
}

#include "moc_account_form_field.cpp"
