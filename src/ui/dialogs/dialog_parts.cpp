/*
 * Implements the shared dialog parts: helpers for localised text, the close control and the title,
 * plus DialogPanel, DialogView and DialogTextButton. Each of the three widgets counts a tap only
 * as a press followed by a release inside its own rect, keeping pressed_ between the two events.
 * Accepting both events stops them from reaching the widgets below. DialogView stretches its back
 * claim over its whole rect on each resize and then lets subclasses place their panels and handle
 * outside taps.
 */
#include "ui/dialogs/dialog_parts.h"

#include <QtCore/QPointer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/dialogs/dialog_style.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/shell_data.h"

namespace {

constexpr const DialogStyle& kDialog = st::dialog;
const qreal kHairline = st::dialog.hairline;

// The rect check is in the widget's own coordinates, so a press dragged off the widget and
// released elsewhere is not a tap.
bool releasedInside(const QWidget* w, const QMouseEvent* event) {
  return w->rect().contains(event->position().toPoint());
}

}  // namespace

QString dialogText(const char* key, const char* defaultText) {
  return ShellData::current().tr(QString::fromUtf8(key), QString::fromUtf8(defaultText));
}

QWidget* buildDialogClose(std::function<void()> onTap, QWidget* panel) {
  // The glyph uses the primary colour when it is valid, else the light-background text colour.
  const QColor glyph = kit_detail::validOr(SharedColor::primaryColor, palette::textOnLight);
  auto* close = new TapArea(new StandardIconView(StandardIcon::close, kDialog.closeGlyph, glyph),
                            std::move(onTap), panel);
  close->setObjectName("close");
  const QString name = dialogText("loc_common_close", "关闭");
  close->setAccessibleName(name);
  close->setToolTip(name);
  close->setCursor(Qt::PointingHandCursor);
  return close;
}

void placeDialogClose(QWidget* close, int panelWidth) {
  // The control sits at the top right: with inset 10 and glyph 20, a 320-wide panel puts it at x
  // 320 - 10 - 20 = 290, y 10, size 20 × 20.
  close->setGeometry(panelWidth - kDialog.closeInset - kDialog.closeGlyph, kDialog.closeInset,
                     kDialog.closeGlyph, kDialog.closeGlyph);
  // Raising it keeps it above children added to the panel after it, so it stays tappable.
  close->raise();
}

QLabel* buildDialogTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setObjectName("dialogTitle");
  title->setTextFormat(Qt::PlainText);
  title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  const TextStyle& style = AppTheme::cur().title;
  title->setFont(style.font());
  QPalette palette = title->palette();
  palette.setColor(QPalette::WindowText, style.colorOr(SharedColor::primaryColor));
  title->setPalette(palette);
  // The title lets taps pass through, so a tap on it lands on the panel and never counts as
  // outside.
  title->setAttribute(Qt::WA_TransparentForMouseEvents);
  return title;
}

DialogPanel::DialogPanel(QWidget* parent) : QWidget(parent) {
  setObjectName("dialogPanel");
}

void DialogPanel::paintEvent(QPaintEvent*) {
  // A plain panel paints nothing but still takes taps, so they are not treated as outside.
  if (plain_) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  // The path is inset by half the hairline because the stroke is centred on it; without the inset,
  // half the border would be clipped at the widget's edge.
  outline.addRoundedRect(
      QRectF(rect()).adjusted(kHairline / 2, kHairline / 2, -kHairline / 2, -kHairline / 2), kDialog.radius,
      kDialog.radius);
  p.fillPath(outline, kDialog.fill);
  // The darkening reuses the same rounded path, so it stays inside the corners.
  if (darkened_) p.fillPath(outline, palette::scrimDialog);
  p.setPen(QPen(palette::outlineDark, kHairline));
  p.drawPath(outline);
}

void DialogPanel::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  event->accept();
}

void DialogPanel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool tap = pressed_ && releasedInside(this, event);
  pressed_ = false;
  if (tap && onTap) onTap();
}

DialogView::DialogView(std::function<bool()> onBack, QWidget* parent)
    : QWidget(parent), onBack_(std::move(onBack)) {
  surface_ = new QWidget;
  surface_->setObjectName("dialogSurface");
  // The claim calls through a guard: it may outlive this view by a turn.
  QPointer<DialogView> self(this);
  claim_ = new BackButtonOverrider(
      surface_, [self] { return self ? self->back() : false; }, this);
}

void DialogView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The claim always covers the whole view before the subclass places its panels on the new size.
  claim_->setGeometry(rect());
  placePanels();
}

void DialogView::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  event->accept();
}

void DialogView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool tap = pressed_ && releasedInside(this, event);
  pressed_ = false;
  if (tap) tapOutside();
}

bool DialogView::focusNextPrevChild(bool next) {
  // Returning true tells Qt the move was handled, so focus never falls through to the page
  // beneath.
  KeyActivation::moveFocusWithin(this, next);
  return true;
}

DialogTextButton::DialogTextButton(const QString& text, const TextStyle& style, const QColor& color,
                                   std::function<void()> onPressed, bool rightDivider, QWidget* parent)
    : QWidget(parent), onPressed_(std::move(onPressed)), rightDivider_(rightDivider) {
  setObjectName("dialogButton");
  setFixedHeight(kDialog.buttonHeight);

  label_ = new QLabel(text, this);
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignCenter);
  label_->setFont(style.font());
  QPalette palette = label_->palette();
  palette.setColor(QPalette::WindowText, style.colorOr(color));
  label_->setPalette(palette);
  label_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Keyboard activation goes through click, the same path as a tap.
  KeyActivation::enable(
      this, [this] { click(); }, 0);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(label_);
}

QString DialogTextButton::text() const {
  return label_->text();
}

void DialogTextButton::click() {
  if (onPressed_) onPressed_();
}

void DialogTextButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The pressed overlay shows only between a press and its release; both handlers call update to
  // repaint it.
  if (pressed_) p.fillRect(rect(), palette::pressedOverlay);
  p.setPen(QPen(palette::outlineDark, kHairline));
  // The top line sits half a hairline down so its stroke is not clipped at the top edge; the right
  // divider is inset the same way.
  p.drawLine(QPointF(0, kHairline / 2), QPointF(width(), kHairline / 2));
  if (rightDivider_)
    p.drawLine(QPointF(width() - kHairline / 2, 0), QPointF(width() - kHairline / 2, height()));
}

void DialogTextButton::mousePressEvent(QMouseEvent* event) {
  pressed_ = true;
  update();
  event->accept();
}

void DialogTextButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  const bool tap = pressed_ && releasedInside(this, event);
  pressed_ = false;
  update();
  if (tap) click();
}

#include "moc_dialog_parts.cpp"
