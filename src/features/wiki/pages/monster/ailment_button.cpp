/*
 * Builds and paints one button of the ailment panel. The constructor lays out a fixed-size icon
 * box, holding the ailment icon with a badge over its lower part, beside the outlined name, which
 * takes the remaining width. The badge is a close mark when `stars` is negative and a stars badge
 * otherwise. The selected state is first read from the `selected` callback and then kept in step
 * by a listener on the flow controller, which compares the callback's index with the button's own.
 * setSelected repaints only on a change, and paintEvent draws either the translucent or the
 * selection-coloured fill under an inset border.
 */
#include "features/wiki/pages/monster/ailment_button.h"

#include <QtCore/QMargins>
#include <QtCore/QRect>
#include <QtCore/QSize>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

#include <algorithm>

#include "features/wiki/pages/monster/monster_detail_views.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// An ailment button: the icon with its badge overlapping the icon's lower edge, and the outlined
// name.
struct AilmentButtonStyle {
  int buttonHeight = 30;
  qreal buttonBorder = 1;
  QMargins buttonPadding{4, 0, 4, 0};
  int buttonInnerGap = 4;
  QSize iconBox{24, 30};
  // The icon spans y 2 to 22 of the 30-high box, so the close badge from y 14 covers its lower 8
  // pixels and the stars from y 17 cover its lower 5.
  QRect icon{2, 2, 20, 20};         // in the icon box
  QRect closeBadge{4, 14, 16, 16};  // the mark of an ailment that does not apply
  int starsTop = 17;                // the stars' badge, centred across the box
  int starsMinHeight = 8;
  int starsMaxHeight = 12;
};
constexpr AilmentButtonStyle kAilmentButtonStyle{};

}  // namespace

AilmentButton::AilmentButton(int index, const AssetImageRef& iconRef, const QString& name, int stars,
                             FlowState& flow, std::function<int()> selected, QWidget* parent)
    : QWidget(parent), index_(index), selectedIndex_(std::move(selected)) {
  const AilmentButtonStyle& st = kAilmentButtonStyle;
  setFixedHeight(st.buttonHeight);
  // The state is read once here because the listener only runs on later flow events.
  selected_ = selectedIndex_() == index_;
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(st.buttonPadding);
  layout->setSpacing(st.buttonInnerGap);

  // The icon with its badge overlapping its lower edge.
  QWidget* iconBox = kit_detail::plainBox();
  iconBox->setFixedSize(st.iconBox);
  QWidget* icon = shared_wiki_widgets::assetRefImage(iconRef);
  icon->setParent(iconBox);
  icon->setGeometry(st.icon);
  // The cast gives both branches of the conditional one pointer type.
  QWidget* badge = stars < 0 ? static_cast<QWidget*>(new StandardIconView(
                                   StandardIcon::close, st.closeBadge.width(), palette::danger))
                             : SharedGame::buildStars(stars);
  badge->setParent(iconBox);
  if (stars < 0) {
    badge->setGeometry(st.closeBadge);
  } else {
    const QSize hint = badge->sizeHint();
    // For example, a stars hint of 40×10 gives width min(24, 40) = 24 at x 0 and height 10 (within
    // 8..12). A hint of 16×20 gives width 16 at x (24 − 16) / 2 = 4 and height 12.
    const int width = std::min(st.iconBox.width(), hint.width());
    badge->setGeometry((st.iconBox.width() - width) / 2, st.starsTop, width,
                       std::max(st.starsMinHeight, std::min(st.starsMaxHeight, hint.height())));
  }
  layout->addWidget(iconBox);
  layout->addWidget(monster_views::outlinedCaption(name), 1);

  // The listener captures `this` and is held in the member subscription_. Each flow event re-asks
  // the callback, so a tap flips only the old and the new chosen button.
  subscription_ = flow.controller().listen([this] { setSelected(selectedIndex_() == index_); });
}

void AilmentButton::setSelected(bool selected) {
  // An unchanged state returns early, so buttons whose choice did not move are not repainted.
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

void AilmentButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor background = SharedColor::contrastColor;
  background.setAlpha(32);
  // The selection colour replaces the translucent contrast fill outright rather than blending with
  // it.
  if (selected_) background = SharedColor::selectColor;
  QColor border = SharedColor::contrastColor;
  border.setAlpha(192);
  painter.fillRect(rect(), background);
  const qreal pen = kAilmentButtonStyle.buttonBorder;
  painter.setPen(QPen(border, pen));
  // The rectangle is inset by half the pen so the whole stroke falls inside the widget; otherwise
  // half of it would be clipped at the edges.
  painter.drawRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
}

#include "moc_ailment_button.cpp"
