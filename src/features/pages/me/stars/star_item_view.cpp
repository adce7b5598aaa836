#include "features/pages/me/stars/star_item_view.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "ui/kit/key_activation.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"

namespace {

// One starred entry: the icon on its frame, the name, the link and remove icons at the end.
struct StarItemStyle {
  int height = 40;
  int hintWidth = 200;             // the width it asks for; the grid gives it its cell
  int margin = 2;                  // around the translucent box
  int frame = 36;                  // the icon frame, a square
  int icon = 28;                   // the entry's icon, centred on the frame
  int gap = tok::gapSmall;         // between the frame and the name, and the icons from the box's end
  int action = 20;                 // the link and remove icons
  int nameMaxPx = tok::textLarge;  // the name shrinks from this
  int nameMinPx = tok::textTiny;   // down to this
};
constexpr StarItemStyle kStarItemStyle{};

// A margin around the box; the icon frame with the icon centred in it; a gap between the frame and
// the name; the action icons at the end, a gap from the box's edge.
constexpr int kMargin = kStarItemStyle.margin;
constexpr int kFrame = kStarItemStyle.frame;
constexpr int kStarIcon = kStarItemStyle.icon;
constexpr int kGap = kStarItemStyle.gap;
constexpr int kAction = kStarItemStyle.action;
constexpr int kNameMax = kStarItemStyle.nameMaxPx;
constexpr int kNameMin = kStarItemStyle.nameMinPx;

QFont nameFont(int pixelSize) {
  return TextStyle().withSize(pixelSize).withWeight(700).font();
}

}  // namespace

StarItemView::StarItemView(QWidget* icon, const QString& name, const QImage& frame, Actions actions,
                           QWidget* parent)
    : QWidget(parent), icon_(icon), name_(name), frame_(frame), actions_(std::move(actions)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("starItem"));
  setToolTip(name_);
  icon_->setParent(this);
  icon_->setAttribute(Qt::WA_TransparentForMouseEvents);
  icon_->setGeometry(kMargin + (kFrame - kStarIcon) / 2, kMargin + (kFrame - kStarIcon) / 2, kStarIcon,
                     kStarIcon);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(kStarItemStyle.height);
  KeyActivation::enable(this, [this] {
    if (actions_.open) actions_.open();
  });
}

QSize StarItemView::sizeHint() const {
  return {kStarItemStyle.hintWidth, kStarItemStyle.height};
}

QRect StarItemView::unstarRect() const {
  const int right = width() - kMargin - kGap;
  return {right - kAction, (height() - kAction) / 2, kAction, kAction};
}

QRect StarItemView::copyLinkRect() const {
  if (!actions_.copyLink) return {};
  return unstarRect().translated(-kAction, 0);
}

QRect StarItemView::nameRect() const {
  const int left = kMargin + kFrame + kGap;
  const int right = (actions_.copyLink ? copyLinkRect() : unstarRect()).left();
  return {left, kMargin, std::max(0, right - left), height() - 2 * kMargin};
}

int StarItemView::namePixelSize() const {
  const qreal room = nameRect().width();
  for (int size = kNameMax; size > kNameMin; --size) {
    if (QFontMetricsF(nameFont(size)).horizontalAdvance(name_) <= room) return size;
  }
  return kNameMin;
}

void StarItemView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QColor box = SharedColor::contrastColor;
  box.setAlpha(96);
  p.fillRect(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), box);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRect(kMargin, kMargin, kFrame, kFrame), frame_);

  const QRect text = nameRect();
  p.setFont(nameFont(namePixelSize()));
  p.setPen(SharedColor::primaryColor);
  const QString shown = p.fontMetrics().elidedText(name_, Qt::ElideRight, text.width());
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);

  if (actions_.copyLink)
    paintStandardIcon(p, copyLinkRect(), StandardIcon::addLink, SharedColor::primaryColor);
  paintStandardIcon(p, unstarRect(), StandardIcon::removeCircle, SharedColor::primaryColor);
}

void StarItemView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  update();
}

void StarItemView::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void StarItemView::mouseReleaseEvent(QMouseEvent* event) {
  const bool tap = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (!tap) return;
  const QPoint at = event->position().toPoint();
  // The icons are small: their hit areas reach a few pixels beyond them.
  if (unstarRect().adjusted(-4, -4, 4, 4).contains(at)) {
    if (actions_.unstar) actions_.unstar();
  } else if (actions_.copyLink && copyLinkRect().adjusted(-4, -4, 0, 4).contains(at)) {
    actions_.copyLink();
  } else if (actions_.open) {
    actions_.open();
  }
}

#include "moc_star_item_view.cpp"
