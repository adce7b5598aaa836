#include "ui/stubs/stub_build_card.h"

#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include "ui/kit/theme_shell_metrics.h"
#include "ui/stubs/stub_sub_pages.h"

namespace {

class StubBuildCard : public QWidget {
 public:
  StubBuildCard(const BuildCardArgs& args, QWidget* parent) : QWidget(parent) {
    setObjectName("buildCard");
    setFixedSize(args.size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Drawn on a 640 × 360 card, scaled to the asked size.
    p.scale(width() / 640.0, height() / 360.0);
    const QRect card(0, 0, 640, 360);
    p.fillRect(card, QColor(0xFFEFE3C8));
    p.setPen(QPen(QColor(0xFF5B3A1E), 6));
    p.drawRect(card.adjusted(3, 3, -3, -3));
    p.fillRect(QRect(640 - 130, 360 - 130, 100, 100), QColor(0xFF5B3A1E));
    QFont font = p.font();
    font.setPixelSize(st::stubView.cardTextPx);
    p.setFont(font);
    p.drawText(card.adjusted(30, 30, -30, -30), Qt::AlignLeft | Qt::AlignTop, "BuildCard");
  }
};

}  // namespace

QWidget* buildStubBuildCard(const BuildCardArgs& args, QWidget* parent) {
  return new StubBuildCard(args, parent);
}

void showStubDialogShare(std::shared_ptr<UserBuild>, bool) {
  ++StubSubPageRecord::shareDialogs;
}
