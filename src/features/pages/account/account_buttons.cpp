/*
 * Draws and drives the account dialog's three button looks on one widget. The look chosen at
 * construction fixes the font weight and underline, the size hint and the shapes paintEvent draws.
 * A mouse press sets pressed_ and darkens the fill until release, and a release after a press runs
 * the tap callback; Return, Enter or Space run it directly. Link captions use paintLegibleText,
 * which other texts on the frosted picture share.
 */
#include "features/pages/account/account_buttons.h"

#include <QtCore/QMargins>
#include <QtGui/QKeyEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

#include "ui/kit/kit_helpers.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"

namespace {

// The dialog's buttons: a link, a raised pill or an orange gradient with soft shadows.
struct AccountButtonStyle {
  QMargins boxInset{4, 3, 4, 6};  // the painted box inside the view (the shadows' room)
  int linkPadH = 16;              // a link's width beyond its text
  int linkPadV = 12;              // its height beyond the line
  int raisedMinWidth = 200;
  int raisedPadH = 32;
  int raisedHeight = 40;
  int gradientMinWidth = 240;
  int gradientPadH = 48;
  int gradientHeight = 52;
  int minWidth = 160;  // the narrowest a button shrinks to
  qreal gradientRadius = tok::corner;
  qreal glowInnerRadius = 6;
  qreal glowInnerDrop = 2;
  qreal glowOuterRadius = 7;
  qreal glowOuterDrop = 4;
  qreal glowOuterSpread = 2;  // the outer glow is wider by this on both sides, and lower
  qreal raisedRadius = 3;
  qreal raisedShadowDrop = 2;
  qreal focusWidth = 1.5;  // the dotted focus ring
  qreal focusInset = 2;
  qreal focusRadius = 4;
};
// One constant instance read by sizeHint, minimumSizeHint and paintEvent, so changing a default
// changes every button.
constexpr AccountButtonStyle kAccountButtonStyle{};

}  // namespace

QColor frostedInk() {
  return palette::frostedInk;
}

void paintLegibleText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                      const QColor& color) {
  // A light text colour (lightness above 160) gets the dark halo, a darker one the light halo.
  painter.setPen(color.lightness() > 160 ? palette::legibleHaloDark : palette::legibleHaloLight);
  // The halo is the text drawn five times, one pixel off to the left, right, up, down and
  // diagonally down-right, before the final pass in the real colour.
  for (const QPointF offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1), QPointF(1, 1)})
    painter.drawText(box.translated(offset), flags, text);
  painter.setPen(color);
  painter.drawText(box, flags, text);
}

AccountButton::AccountButton(const QString& caption, Look look, const QColor& textColor, qreal textSize,
                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), caption_(caption), look_(look), textColor_(textColor), onTap_(std::move(onTap)) {
  TextStyle style;
  style.size = textSize;
  style.weight = look == Look::link ? QFont::Normal : QFont::Bold;
  font_ = style.font();
  font_.setUnderline(look == Look::link);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(caption);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize AccountButton::sizeHint() const {
  const AccountButtonStyle& st = kAccountButtonStyle;
  const QFontMetrics fm(font_);
  const int text = fm.horizontalAdvance(caption_);
  // A link hugs its text; raised and gradient buttons have a fixed height and a floor width, e.g.
  // a caption 150 wide gives a raised width of max(200, 182) = 200.
  if (look_ == Look::link) return {text + st.linkPadH, fm.height() + st.linkPadV};
  if (look_ == Look::raised) return {std::max(st.raisedMinWidth, text + st.raisedPadH), st.raisedHeight};
  return {std::max(st.gradientMinWidth, text + st.gradientPadH), st.gradientHeight};
}

QSize AccountButton::minimumSizeHint() const {
  // Layouts may squeeze a wide button down to 160, but a button already narrower keeps its width;
  // the height stays fixed.
  return {std::min(sizeHint().width(), kAccountButtonStyle.minWidth), sizeHint().height()};
}

void AccountButton::paintEvent(QPaintEvent*) {
  const AccountButtonStyle& st = kAccountButtonStyle;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room at the sides and below for the shadows, which are drawn outside the
  // painted box.
  const QRectF box = QRectF(rect()).marginsRemoved(QMarginsF(st.boxInset));
  if (look_ == Look::gradient) {
    // Two soft orange shadows, then the gradient from amber to deep orange.
    const qreal spread = st.glowOuterSpread;
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accountButtonGlowOuter);
    // The outer glow sits lower than the inner one and overhangs the box by glowOuterSpread on the
    // left, right and bottom.
    p.drawRoundedRect(box.translated(0, st.glowOuterDrop).adjusted(-spread, 0, spread, spread),
                      st.glowOuterRadius, st.glowOuterRadius);
    p.setBrush(palette::accountButtonGlowInner);
    p.drawRoundedRect(box.translated(0, st.glowInnerDrop), st.glowInnerRadius, st.glowInnerRadius);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    // Pressing lowers the gradient's alpha from 220 to 170 instead of changing its colours.
    g.setColorAt(0, kit_detail::withAlpha(palette::accountButtonFrom, pressed_ ? 170 : 220));
    g.setColorAt(1, kit_detail::withAlpha(palette::accountButtonTo, pressed_ ? 170 : 220));
    p.setBrush(g);
    p.drawRoundedRect(box, st.gradientRadius, st.gradientRadius);
  } else if (look_ == Look::raised) {
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accountShadow);
    p.drawRoundedRect(box.translated(0, st.raisedShadowDrop), st.raisedRadius, st.raisedRadius);
    // fill_ is set only by setFill; without that call it stays a default-constructed QColor.
    p.setBrush(pressed_ ? fill_.darker(115) : fill_);
    p.drawRoundedRect(box, st.raisedRadius, st.raisedRadius);
  }
  if (hasFocus()) {
    const qreal inset = st.focusInset;
    p.setPen(QPen(palette::dimTextOnDark, st.focusWidth, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), st.focusRadius, st.focusRadius);
  }
  p.setFont(font_);
  if (look_ == Look::link) {
    paintLegibleText(p, box, Qt::AlignCenter, caption_, textColor_);
  } else {
    p.setPen(textColor_);
    p.drawText(box, Qt::AlignCenter, caption_);
  }
}

void AccountButton::mousePressEvent(QMouseEvent*) {
  pressed_ = true;
  update();
}

void AccountButton::mouseReleaseEvent(QMouseEvent*) {
  // A release with no press before it on this widget does not tap; the state is cleared and the
  // repaint queued before the callback runs.
  const bool tap = pressed_;
  pressed_ = false;
  update();
  if (tap && onTap_) onTap_();
}

void AccountButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    // A held key taps once.
    if (onTap_ && !event->isAutoRepeat()) onTap_();
    return;
  }
  QWidget::keyPressEvent(event);
}

#include "moc_account_buttons.cpp"
