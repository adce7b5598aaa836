#include "ui/frame/shared_page.h"

#include <QtCore/QPoint>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_metrics.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/notify.h"
#include "ui/shell/overlay_tooltip_box.h"
#include "ui/shell/page_navigator.h"

namespace {

// The square buttons of the page's title band.
struct BandButtonStyle {
  int band = 45;  // the title band's height
  int side = 30;  // a button is a square of this side
  int inset = 7;  // from the band's ends
  int glyphSize = 24;
  qreal radius = tok::corner;
};
constexpr BandButtonStyle kBandButton{};
constexpr int kBand = kBandButton.band;
constexpr int kButton = kBandButton.side;
constexpr int kButtonInset = kBandButton.inset;

// The band with the drawer and star buttons and the title between them, and the body below it.
struct PageFrameStyle {
  int titleRoom = 150;           // of the window's width, left to the band's buttons
  int titleFallbackWidth = 100;  // the title's width when the window leaves it none
  int titleGap = 10;             // the band's height less the title's
  int titleBottom = 5;           // the title's bottom above the band's
  int titleSlot = 24;            // room before and after the title in its centred row
  int titleMinTextPx = tok::textSmall;
  int bodyMargin = 10;  // the body from the page's sides and bottom
  QPoint badge{30, 3};  // the update badge's top-left
};
constexpr PageFrameStyle kPageFrame{};

QWidget* bandButton(StandardIcon icon, std::function<void()> onTap) {
  BoxDecoration d;
  d.fill = kit_detail::validOr(SharedColor::primaryColor, palette::fallbackBand);
  d.radii = BoxDecoration::all(kBandButton.radius);
  auto* glyph = new StandardIconView(icon, kBandButton.glyphSize,
                                     kit_detail::validOr(SharedColor::contrastColor, palette::textOnDark));
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  kit_detail::noMargins(layout);
  layout->addWidget(glyph, 0, Qt::AlignCenter);
  auto* box = new DecoratedBox(holder, d);
  auto* tap = new TapArea(box, std::move(onTap));
  tap->setFixedSize(kButton, kButton);
  return tap;
}

}  // namespace

void SharedPage::setTitle(const QString& title) {
  title_->setText(title);
  place();
}

int SharedPage::titleWidth(int windowWidth) {
  const int w = windowWidth - kPageFrame.titleRoom;
  return w > 0 ? w : kPageFrame.titleFallbackWidth;
}

int SharedPage::updateCount() {
  return (Notify::clientUpdateAvailable ? 1 : 0) + (Notify::restartNeeded ? 1 : 0);
}

SharedPage::SharedPage(const QString& title, QWidget* body, QWidget* floating, QWidget* parent)
    : QWidget(parent), body_(body), floating_(floating) {
  setObjectName("sharedPage");
  setAttribute(Qt::WA_TranslucentBackground);
  AutoSizeText::Options options;
  options.style = AppTheme::cur().title;
  options.minFontSize = kPageFrame.titleMinTextPx;
  options.maxLines = 1;
  options.wrapWords = false;
  options.alignment = Qt::AlignCenter;
  options.textAlign = TextAlign::center;
  title_ = new AutoSizeText(title, options, this);
  title_->setObjectName("pageTitle");
  if (body_) body_->setParent(this);
  drawerButton_ = bandButton(StandardIcon::menu, [this] { openDrawer(); });
  drawerButton_->setParent(this);
  drawerButton_->setObjectName("drawerButton");
  auto* star = new TooltipBox(bandButton(StandardIcon::starRounded, [this] { toggleStars(); }), this);
  star->setFixedSize(kButton, kButton);
  starButton_ = star;
  starButton_->setObjectName("starButton");
  if (floating_) floating_->setParent(this);
  rebuildBadge();
}

void SharedPage::openDrawer() {
  // Nothing while the main scaffold is not built.
  if (MainScaffold* scaffold = AppOp::drawerContext()) scaffold->openDrawer();
}

void SharedPage::toggleStars() {
  PageNavigator* stack = PageNavigator::of(this);
  const PageNavigationData* page = stack ? stack->currentPage() : nullptr;
  if (stack && page && page->url.find(kStarsUrl) != std::string::npos) {
    stack->pop();
  } else {
    Nav::navigate(std::string(kStarsUrl));
  }
}

void SharedPage::refresh() {
  rebuildBadge();
  place();
  refreshDescendants(this);
}

void SharedPage::rebuildBadge() {
  const int count = updateCount();
  if (count == badgeCount_ && (count == 0 || badge_)) return;
  badgeCount_ = count;
  if (badge_) badge_->deleteLater();
  badge_ = nullptr;
  if (count > 0) {
    badge_ = SharedGame::buildBadge(QString::number(count));
    badge_->setParent(this);
    badge_->setObjectName("updateBadge");
    badge_->show();
  }
  place();
}

void SharedPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void SharedPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The title follows the window's width, which may differ from this page's.
  place();
}

void SharedPage::place() {
  const int windowWidth = window() ? window()->width() : width();
  const int tw = titleWidth(windowWidth);
  const PageFrameStyle& st = kPageFrame;
  const int th = kBand - st.titleGap;
  // Row: a slot, the title, a gap as wide; centred, its bottom a little above the band's bottom.
  const int rowWidth = st.titleSlot + tw + st.titleSlot;
  title_->setGeometry((width() - rowWidth) / 2 + st.titleSlot, kBand - st.titleBottom - th, tw, th);
  if (body_) {
    body_->setGeometry(st.bodyMargin, kBand, std::max(0, width() - 2 * st.bodyMargin),
                       std::max(0, height() - kBand - st.bodyMargin));
  }
  drawerButton_->setGeometry(kButtonInset, kButtonInset, kButton, kButton);
  starButton_->setGeometry(width() - kButtonInset - kButton, kButtonInset, kButton, kButton);
  if (badge_) {
    const QSize b = badge_->sizeHint();
    badge_->setGeometry(QRect(st.badge, b));
    badge_->raise();
  }
  if (floating_) {
    const QSize f = floating_->sizeHint();
    floating_->setGeometry(st::floatingButton.cornerMargin,
                           height() - f.height() - st::floatingButton.cornerMargin, f.width(), f.height());
    floating_->raise();
  }
}

#include "moc_shared_page.cpp"
