#include "ui/game/widgets/share/qr_code_view.h"

#include <QtGui/QPainter>

QrCodeView::QrCodeView(std::optional<QrCodePainter> painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {}

void QrCodeView::paintEvent(QPaintEvent*) {
  if (!painter_) return;
  QPainter painter(this);
  painter_->paint(painter, QRectF(rect()));
}
