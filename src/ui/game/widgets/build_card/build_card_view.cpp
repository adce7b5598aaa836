/*
 * Shows one BuildCard in a widget of the arguments' fixed size, painted over the whole widget. A
 * transparent accessible child is kept over the card's QR code, and the background is read again
 * when the user data's card notifier fires.
 */
#include "ui/game/widgets/build_card/build_card_view.h"

#include <QtGui/QPainter>

#include "domain/build_card/card_layout.h"
#include "domain/gamedata/user_data.h"
#include "ui/game/widgets/build_card/build_card.h"

BuildCardView::BuildCardView(const BuildCardArgs& args, QWidget* parent)
    : QWidget(parent), card_(std::make_unique<BuildCard>(args)) {
  setObjectName("buildCard");
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(args.size);
  qrLabel_ = new QWidget(this);
  qrLabel_->setObjectName("qrCode");
  qrLabel_->setAccessibleName("qr code");
  qrLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  placeQrLabel();
  // Without current user data there is no subscription, and the background is never read again.
  if (const std::shared_ptr<UserData> userData = UserData::current()) {
    backgroundChanged_ = userData->cardChanged.controller().listen([this] {
      card_->reloadBackground();
      update();
    });
  }
}

BuildCardView::~BuildCardView() = default;

QSize BuildCardView::sizeHint() const {
  return card_->args().size;
}

void BuildCardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  card_->paint(p, QRectF(rect()));
}

void BuildCardView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeQrLabel();
}

// Maps the QR box from canvas units to pixels. For example, at a scale of 0.5 the 240-unit box
// becomes 120 pixels, offset by the fit's x and y.
void BuildCardView::placeQrLabel() {
  const build_card::CanvasFit fit = build_card::fitCanvas(width(), height());
  const QRectF qr = card_->qrRect();
  qrLabel_->setGeometry(QRectF(fit.x + qr.x() * fit.scale, fit.y + qr.y() * fit.scale, qr.width() * fit.scale,
                               qr.height() * fit.scale)
                            .toRect());
}

#include "moc_build_card_view.cpp"
