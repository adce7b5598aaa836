#include "ui/stubs/stub_build_card.h"

#include <QtCore/QSize>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include "ui/stubs/stub_sub_pages.h"

namespace {

// The stand-in build card: a framed canvas with a square mark and a word, scaled to the asked size.
struct StubCardStyle {
  QSize card{640, 360};  // the canvas
  int frame = 6;         // the frame line, inside the card's edge
  int padding = 30;      // the text and the square mark from the card's edges
  int mark = 100;
  int textPx = 36;
};
constexpr StubCardStyle kStubCard{};

class StubBuildCard : public QWidget {
 public:
  StubBuildCard(const BuildCardArgs& args, QWidget* parent) : QWidget(parent) {
    setObjectName("buildCard");
    setFixedSize(args.size);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Drawn on a card of its own size, scaled to the asked size.
    const StubCardStyle& st = kStubCard;
    p.scale(width() / qreal(st.card.width()), height() / qreal(st.card.height()));
    const QRect card(QPoint(0, 0), st.card);
    p.fillRect(card, QColor(0xFFEFE3C8));
    p.setPen(QPen(QColor(0xFF5B3A1E), st.frame));
    const int half = st.frame / 2;
    p.drawRect(card.adjusted(half, half, -half, -half));
    const int mark = st.padding + st.mark;
    p.fillRect(QRect(card.width() - mark, card.height() - mark, st.mark, st.mark), QColor(0xFF5B3A1E));
    QFont font = p.font();
    font.setPixelSize(st.textPx);
    p.setFont(font);
    const QMargins padding(st.padding, st.padding, st.padding, st.padding);
    p.drawText(card.marginsRemoved(padding), Qt::AlignLeft | Qt::AlignTop, "BuildCard");
  }
};

}  // namespace

QWidget* buildStubBuildCard(const BuildCardArgs& args, QWidget* parent) {
  return new StubBuildCard(args, parent);
}

void showStubDialogShare(std::shared_ptr<UserBuild>, bool) {
  ++StubSubPageRecord::shareDialogs;
}
