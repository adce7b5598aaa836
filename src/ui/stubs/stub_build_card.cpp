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
    // Drawn on a card of its own size, scaled to the asked size.
    const StubViewStyle& st = st::stubView;
    p.scale(width() / qreal(st.card.width()), height() / qreal(st.card.height()));
    const QRect card(QPoint(0, 0), st.card);
    p.fillRect(card, QColor(0xFFEFE3C8));
    p.setPen(QPen(QColor(0xFF5B3A1E), st.cardFrame));
    const int half = st.cardFrame / 2;
    p.drawRect(card.adjusted(half, half, -half, -half));
    const int mark = st.cardPadding + st.cardMark;
    p.fillRect(QRect(card.width() - mark, card.height() - mark, st.cardMark, st.cardMark),
               QColor(0xFF5B3A1E));
    QFont font = p.font();
    font.setPixelSize(st.cardTextPx);
    p.setFont(font);
    const QMargins padding(st.cardPadding, st.cardPadding, st.cardPadding, st.cardPadding);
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
