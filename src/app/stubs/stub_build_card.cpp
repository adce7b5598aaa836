/*
 * Draws a fixed 640 × 360 card, whatever build it is given: a filled background, a frame, a square
 * near the bottom-right corner and the text "BuildCard".
 */
#include "app/stubs/stub_build_card.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

namespace {

class StubBuildCard : public QWidget {
 public:
  explicit StubBuildCard(QWidget* parent) : QWidget(parent) {
    setObjectName("buildCard");
    setFixedSize(640, 360);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFFEFE3C8));
    p.setPen(QPen(QColor(0xFF5B3A1E), 6));
    // Inset by half the 6-pixel pen so the whole stroke lies inside the widget.
    p.drawRect(rect().adjusted(3, 3, -3, -3));
    p.fillRect(QRect(width() - 130, height() - 130, 100, 100), QColor(0xFF5B3A1E));
    QFont font = p.font();
    font.setPixelSize(36);
    p.setFont(font);
    p.drawText(rect().adjusted(30, 30, -30, -30), Qt::AlignLeft | Qt::AlignTop, "BuildCard");
  }
};

}  // namespace

QWidget* buildStubBuildCard(const UserBuild&, QWidget* parent) {
  return new StubBuildCard(parent);
}
