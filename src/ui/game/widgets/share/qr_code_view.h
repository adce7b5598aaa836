// A view of one QR code, painted by QrCodePainter in the largest centred square of the view.
#pragma once

#include <QtWidgets/QWidget>

#include <optional>

#include "ui/game/widgets/share/qr_code_painter.h"

class QrCodeView : public QWidget {
 public:
  // An empty view for text no QR code can hold.
  QrCodeView(std::optional<QrCodePainter> painter, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  std::optional<QrCodePainter> painter_;
};
