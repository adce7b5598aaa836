#include "ui/frame/full_screen_widget.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

#include "ui/kit/controls_tap_area.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/overlay_layer.h"

namespace {

// A card shown full screen: inset from the window's edges, its corners rounded.
struct FullScreenCardStyle {
  int margin = 8;
  qreal radius = 16;
};
constexpr FullScreenCardStyle kHero{};

// Paints a card (kept off screen, owned here) as large as fits this view, keeping its shape,
// turned a quarter clockwise when asked; the pan-and-zoom view paints this view through its
// transform. A card without a size of its own is laid out at the size it fills.
class CardFace : public QWidget {
 public:
  CardFace(QWidget* card, bool turned) : card_(card), turned_(turned) {
    card_->setParent(nullptr);
    card_->setAttribute(Qt::WA_DontShowOnScreen);
  }
  ~CardFace() override { delete card_; }
  // Gives the card back (it is then no longer deleted with this view).
  QWidget* release() {
    QWidget* card = card_;
    card_ = nullptr;
    return card;
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (!card_) return;
    const QSize box = turned_ ? size().transposed() : size();
    const QSize hint = card_->sizeHint();
    card_->resize(hint.isValid() && !hint.isEmpty() ? hint : box);
  }
  void paintEvent(QPaintEvent*) override {
    if (!card_ || card_->width() <= 0 || card_->height() <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (turned_) {
      p.translate(width(), 0);
      p.rotate(90);
    }
    const QSizeF box = turned_ ? QSizeF(size().transposed()) : QSizeF(size());
    const qreal scale = std::min(box.width() / card_->width(), box.height() / card_->height());
    p.translate((box.width() - card_->width() * scale) / 2, (box.height() - card_->height() * scale) / 2);
    p.scale(scale, scale);
    card_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
  }

 private:
  QWidget* card_;
  bool turned_;
};

// A view that clips its one child to rounded corners.
class RoundedClip : public QWidget {
 public:
  explicit RoundedClip(QWidget* child) {
    auto* layout = new QVBoxLayout(this);
    kit_detail::noMargins(layout);
    layout->addWidget(child);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kHero.radius, kHero.radius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
  }
};

}  // namespace

FullScreenPage::FullScreenPage(QWidget* card, QWidget* parent) : QWidget(parent), card_(card) {
  setObjectName("fullScreenPage");
}

void FullScreenPage::rebuildViewer() {
  const bool turned = height() > width();
  if (viewer_ && turned == rotated_ && viewer_->size() == size()) return;
  rotated_ = turned;
  // The card moves into the new face; the old viewer (and its face) goes without it.
  if (face_) static_cast<CardFace*>(face_)->release();
  delete viewer_;
  face_ = new CardFace(card_, rotated_);
  viewer_ = new GestureTransformable(face_, size(), this);
  viewer_->setObjectName("cardViewer");
  viewer_->onTap = [this](QPointF) { popRoute(); };
  viewer_->setGeometry(rect());
  viewer_->show();
}

void FullScreenPage::popRoute() {
  if (closing_) return;
  closing_ = true;
  if (auto* layer = qobject_cast<OverlayLayer*>(parentWidget())) {
    layer->remove(this);
  } else {
    hide();
    deleteLater();
  }
}

void FullScreenPage::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), palette::scrimFullScreen);
}

void FullScreenPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (width() > 0 && height() > 0) rebuildViewer();
}

void FullScreenPage::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  popRoute();
}

namespace full_screen_widget {

QWidget* buildHeroCard(QWidget* context, CardMaker card) {
  QWidget* face = card ? card() : new QWidget;
  auto* clip = new RoundedClip(face);
  auto* framed = new QWidget;
  auto* layout = new QVBoxLayout(framed);
  layout->setContentsMargins(kHero.margin, kHero.margin, kHero.margin, kHero.margin);
  layout->addWidget(clip);
  QPointer<QWidget> where(context);
  auto* tap = new TapArea(framed, [where, card] { showFullScreen(where, card); });
  tap->setObjectName("heroCard");
  return tap;
}

FullScreenPage* showFullScreen(QWidget* context, const CardMaker& card) {
  OverlayLayer* layer = OverlayLayer::of(context);
  if (!layer || !card) return nullptr;
  auto* page = new FullScreenPage(card());
  layer->insert(page);
  return page;
}

}  // namespace full_screen_widget

#include "moc_full_screen_widget.cpp"
