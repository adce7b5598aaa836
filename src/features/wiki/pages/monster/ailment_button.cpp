#include "features/wiki/pages/monster/ailment_button.h"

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

AilmentButton::AilmentButton(int index, const AssetImageRef& iconRef, const QString& name, int stars,
                             FlowState& flow, std::function<int()> selected, QWidget* parent)
    : QWidget(parent), index_(index), selectedIndex_(std::move(selected)) {
  setFixedHeight(30);
  selected_ = selectedIndex_() == index_;
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 0, 4, 0);
  layout->setSpacing(4);

  // The icon with its badge overlapping its lower edge.
  QWidget* iconBox = kit_detail::plainBox();
  iconBox->setFixedSize(24, 30);
  QWidget* icon = shared_wiki_widgets::assetRefImage(iconRef);
  icon->setParent(iconBox);
  icon->setGeometry(2, 2, 20, 20);
  QWidget* badge = stars < 0
                       ? static_cast<QWidget*>(new StandardIconView(StandardIcon::close, 16, palette::danger))
                       : SharedGame::buildStars(stars);
  badge->setParent(iconBox);
  if (stars < 0) {
    badge->setGeometry(4, 14, 16, 16);
  } else {
    const QSize hint = badge->sizeHint();
    const int width = std::min(24, hint.width());
    badge->setGeometry((24 - width) / 2, 17, width, std::max(8, std::min(12, hint.height())));
  }
  layout->addWidget(iconBox);
  layout->addWidget(monster_views::outlinedCaption(name), 1);

  subscription_ = flow.controller().listen([this] { setSelected(selectedIndex_() == index_); });
}

void AilmentButton::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

void AilmentButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor background = SharedColor::contrastColor;
  background.setAlpha(32);
  if (selected_) background = SharedColor::selectColor;
  QColor border = SharedColor::contrastColor;
  border.setAlpha(192);
  painter.fillRect(rect(), background);
  painter.setPen(QPen(border, 1));
  painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

#include "moc_ailment_button.cpp"
