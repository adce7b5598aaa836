#include "ui/game/widgets/share/qr_code_view.h"

#include <QtCore/QSize>
#include <QtGui/QPainter>

namespace {

// The size the view asks for; the code fills the largest centred square of the size it gets.
constexpr QSize kQrCodeViewHint{240, 240};

}  // namespace

QrCodeView::QrCodeView(std::optional<QrCodePainter> painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {}

QSize QrCodeView::sizeHint() const {
  return kQrCodeViewHint;
}

void QrCodeView::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter painter(this);
  painter_->paint(painter, QRectF(rect()));
}
