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

// The padding of every field of the dialog: 25 left and right, 10 above and below.
const QMargins kFormInsets(25, 10, 25, 10);
const QColor kHintGrey(0x9E, 0x9E, 0x9E);
const QColor kErrorRed(0xD3, 0x2F, 0x2F);

// Words start in capitals as they are typed (the nickname field).
class CapitalizeWords : public QValidator {
 public:
  using QValidator::QValidator;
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
    const QRectF card = QRectF(rect()).adjusted(2, 1, -2, -3);
    p.setBrush(palette::accountCardShadowOuter);
    p.drawRoundedRect(card.translated(0, 2).adjusted(-1, -1, 1, 1), 9, 9);
    p.setBrush(palette::accountCardShadowInner);
    p.drawRoundedRect(card.translated(0, 1), 8, 8);
    p.setBrush(palette::accountField);
    p.drawRoundedRect(card, 8, 8);
  }
};

class GreyLine : public QWidget {
 public:
  GreyLine() { setFixedSize(250, 1); }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette::accountDivider); }
};

}  // namespace

HintLineEdit::HintLineEdit(const QString& hint, bool italicHint, qreal hintSize, QWidget* parent)
    : QLineEdit(parent), hint_(hint) {
  TextStyle text;
  text.color = palette::textOnLight;
  text.size = 16;
  text.weight = QFont::DemiBold;
  setFont(text.font());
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
  setMinimumHeight(32);
}

void HintLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!text().isEmpty()) return;
  QPainter p(this);
  p.setFont(hintFont_);
  p.setPen(kHintGrey);
  const QRect box = rect().adjusted(textMargins().left() + 2, 0, -2, 0);
  p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, hint_);
}

AccountFormField::AccountFormField(const Options& options, std::function<void(const QString&)> onEdited,
                                   std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), options_(options) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kFormInsets);
  column->setSpacing(2);
  auto* row = new QHBoxLayout;
  row->setSpacing(10);
  row->addWidget(new StandardIconView(options.icon, options.iconSize, palette::textOnLight), 0,
                 Qt::AlignVCenter);
  edit_ = new HintLineEdit(options.hint, options.italicHint, options.hintSize);
  if (options.email) edit_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
  if (options.capitalizeWords) edit_->setValidator(new CapitalizeWords(edit_));
  connect(edit_, &QLineEdit::textEdited, this, [onEdited = std::move(onEdited)](const QString& t) {
    if (onEdited) onEdited(t);
  });
  row->addWidget(edit_, 1);
  if (options.password) {
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    eyeIcon_ = new StandardIconView(StandardIcon::eye, 15, palette::textOnLight);
    eye_ = new TapArea(eyeIcon_, std::move(onToggle));
    eye_->setFixedSize(24, 24);
    eye_->setCursor(Qt::PointingHandCursor);
    row->addWidget(eye_, 0, Qt::AlignVCenter);
  }
  column->addLayout(row);
  error_ = new QLabel;
  error_->setWordWrap(true);
  TextStyle errorStyle;
  errorStyle.size = 12;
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
  // At most `errorMaxLines` lines of 12-px text.
  error_->setMaximumHeight(oneLine + (options_.errorMaxLines - 1) * error_->fontMetrics().lineSpacing());
  column->addWidget(error_);
}

void AccountFormField::syncText(const QString& text) {
  if (edit_->text() != text) edit_->setText(text);
}

void AccountFormField::setObscured(bool obscured) {
  if (!options_.password || obscured == this->obscured()) return;
  edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
  // An eye while hidden, a crossed eye while the text shows.
  auto* icon =
      new StandardIconView(obscured ? StandardIcon::eye : StandardIcon::eyeCrossed, 15, palette::textOnLight);
  eyeIcon_ = icon;
  eye_->setChild(icon);
}

bool AccountFormField::obscured() const {
  return edit_->echoMode() == QLineEdit::Password;
}

void AccountFormField::setError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
}

QString AccountFormField::error() const {
  return error_->text();
}

QWidget* buildFieldCard(const QList<QWidget*>& fields) {
  auto* card = new FieldCard;
  card->setFixedWidth(300);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(2, 1, 2, 3);
  column->setSpacing(0);
  for (int i = 0; i < fields.size(); ++i) {
    if (i > 0) column->addWidget(new GreyLine, 0, Qt::AlignHCenter);
    column->addWidget(fields[i]);
  }
  return card;
}

QVBoxLayout* buildFormColumn(QWidget* page) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 23, 0, 0);
  column->setSpacing(12);
  column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  return column;
}

#include "moc_account_form_field.cpp"
