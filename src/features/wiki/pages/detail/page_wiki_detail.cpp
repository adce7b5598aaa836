/*
 * The host of every detail page. It is a column with a header rebuilt on each build and a
 * pull-to-refresh scroll view whose content the delegate replaces. A footer floats over the bottom
 * corner outside the layout. rebuild calls the shared delegate in its expected order. It runs at
 * construction, on the delegate's flow while the page is visible, and when the page is shown after
 * being covered; in that last case the page first re-prepares the delegate from its stored
 * address. Tapping the title copies it to the clipboard and shows a toast.
 */
#include "features/wiki/pages/detail/page_wiki_detail.h"

#include <QtCore/QMargins>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/pages/detail/detail_delegate.h"
#include "features/wiki/pages/detail/detail_route.h"
#include "features/wiki/pages/detail/drawer_back_button.h"
#include "ui/game/wiki/wiki_blocks.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/pull_to_refresh.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/stack_box.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/app_op.h"
#include "ui/shell/init.h"

namespace {

// A detail page's frame: the header with the framed icon, star, title and copy mark, the footer,
// and the pull-down that goes back.
struct WikiDetailFrameStyle {
  int headerRow = 60;  // the icon frame, the star and the title box
  int icon = 40;       // inside the frame
  int titleTextPx = 20;
  int titleMinTextPx = tok::textBody;
  int copyMark = 16;
  int copyMarkGap = 4;  // between the title and its copy mark
  int starGap = 8;      // between the starred icon and the title
  QMargins headerPadding{tok::gapSmall, tok::gapSmall, tok::gapSmall, 0};
  QMargins footerPadding{0, 0, 0, tok::gapSmall};
  int pullHeaderHeight = 60;
  int pullIconTextGap = 15;
};
constexpr WikiDetailFrameStyle kWikiDetailFrameStyle{};

// Blue accent of the copy toast.
const QColor kCopiedColor(0x44, 0x8A, 0xFF);

PullToRefresh::Options pullOptions() {
  PullToRefresh::Options o;
  // The 80-pixel pull is the distance the delegate's scroll view documents for going back. These
  // options only shape the header that follows the pull.
  o.triggerDistance = 80;
  o.headerHeight = kWikiDetailFrameStyle.pullHeaderHeight;
  o.iconTextSpacing = kWikiDetailFrameStyle.pullIconTextGap;
  const QString idle = QString::fromStdString(
      Local::tr("loc_qyrn_drag_to_go_back", Local::TrOptions{.def = "继续下拉以返回上一页"}));
  const QString armed = QString::fromStdString(
      Local::tr("loc_qyrn_drag_release_to_go_back", Local::TrOptions{.def = "返回上一页"}));
  // The page goes away as the action runs: the later states show the armed text if ever seen.
  o.texts = {idle, armed, armed, armed, armed};
  o.textStyle = AppTheme::cur().caption.withColor(SharedColor::primaryColor);
  o.iconColor = SharedColor::primaryColor;
  o.idleIcon = StandardIcon::arrowDown;
  o.canRefreshIcon = StandardIcon::arrowLeft;
  return o;
}

}  // namespace

PageWikiDetail::PageWikiDetail(const DataTDRow& row, std::shared_ptr<DetailDelegate> delegate,
                               std::string url, QWidget* parent)
    : QWidget(parent), row_(&row), delegate_(std::move(delegate)), url_(std::move(url)) {
  setObjectName("pageWikiDetail");
  setAttribute(Qt::WA_TranslucentBackground);
  // The scroll area starts empty; each rebuild puts the delegate's body into it through
  // buildDetailScrollView.
  auto* scroll = new QScrollArea();
  scroll->setObjectName("detailScroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ThemedScrollBars::apply(scroll);
  pull_ = new PullToRefresh(scroll, pullOptions());
  auto* column = new QVBoxLayout(this);
  kit_detail::flush(column);
  column->addWidget(pull_, 1);
  // While the page is hidden, a flow change only marks it covered. showEvent then re-prepares and
  // rebuilds once, instead of building now from a delegate that may describe another page's entry.
  flowSub_ = delegate_->flow.controller().listen([this] {
    if (isVisible()) {
      rebuild();
    } else {
      covered_ = true;
    }
  });
  // The first build runs inside the constructor, so the delegate must already be prepared for this
  // row before the page is made.
  rebuild();
}

PageWikiDetail::~PageWikiDetail() = default;

QWidget* PageWikiDetail::body() const {
  // The static_cast relies on the pull view's scroll area being the QScrollArea made in the
  // constructor.
  return static_cast<QScrollArea*>(pull_->scrollArea())->widget();
}

QString PageWikiDetail::shownTitle() const {
  QString text = delegate_->title(*row_);
  // The id is added only on screen, for example "Long Sword[1201]". In debug mode copyTitle copies
  // the bare id instead.
  if (Init::debugMode()) text += QStringLiteral("[%1]").arg(delegate_->id);
  return text;
}

void PageWikiDetail::copyTitle() {
  const std::string copied =
      Init::debugMode() ? std::to_string(delegate_->id) : delegate_->title(*row_).toStdString();
  QGuiApplication::clipboard()->setText(QString::fromStdString(copied));
  const std::string toast = Local::tr(
      "loc_qyrn_copied", Local::TrOptions{.args = FormatArgs{copied}, .def = "已复制【%s】到剪贴板!"});
  SharedGame::showWarning(QString::fromStdString(toast), kCopiedColor);
}

void PageWikiDetail::rebuild() {
  ++buildCount_;
  // Cleared here, so a build started by the flow or by refresh also ends a pending covered state.
  covered_ = false;
  auto* column = static_cast<QVBoxLayout*>(layout());
  // The footer first, then the header, then the body: the order the delegate expects its calls.
  QWidget* footer = buildFooterRow();
  QWidget* header = buildHeader();
  // The old header is removed before the new one goes in at index 0, so the column always holds
  // the header above the pull view. deleteLater keeps the old header alive until the current event
  // ends, for example when a tap inside it started the rebuild.
  if (header_) {
    column->removeWidget(header_);
    header_->deleteLater();
  }
  header_ = header;
  column->insertWidget(0, header_);
  QWidget* detail = delegate_->buildDetail(this, *row_);
  // The returned view is not needed: the delegate places the body into pull_ itself.
  delegate_->buildDetailScrollView(this, pull_, detail);
  if (footer_) footer_->deleteLater();
  footer_ = footer;
  // The footer is a child of the page but outside the layout, so it floats over the body's bottom
  // edge. show() is needed because a widget given a new parent stays hidden until shown.
  footer_->setParent(this);
  footer_->show();
  placeFooter();
}

QWidget* PageWikiDetail::buildHeader() {
  const WikiDetailFrameStyle& st = kWikiDetailFrameStyle;
  auto* icon = delegate_->buildIcon(*row_);
  // Whatever size the delegate gives its icon, the header forces it to 40 × 40 inside a 60 × 60
  // frame.
  icon->setFixedSize(st.icon, st.icon);
  auto* framed = new StackBox();
  framed->addBackground(SharedGame::strokeIconBg());
  framed->addLayer(icon, Qt::AlignCenter);
  framed->setFixedSize(st.headerRow, st.headerRow);
  QWidget* starred = SharedGame::buildStarIcon(framed, false, QString::fromStdString(url_));
  starred->setFixedSize(st.headerRow, st.headerRow);

  AutoSizeText::Options o;
  o.style = AppTheme::cur().detailTitle.withSize(st.titleTextPx).withColor(SharedColor::primaryColor);
  // The title shrinks from 20 px down to the body text size and wraps to at most two lines.
  o.minFontSize = st.titleMinTextPx;
  o.maxLines = 2;
  auto* title = new AutoSizeText(shownTitle(), o);
  title->setObjectName("detailTitle");
  auto* copyMark = new StandardIconView(StandardIcon::copy, st.copyMark, SharedColor::primaryColor);
  copyMark->setFixedSize(st.copyMark, st.copyMark);
  QWidget* titleRow = kit_detail::plainBox();
  auto* titleLayout = new QHBoxLayout(titleRow);
  kit_detail::noMargins(titleLayout);
  titleLayout->setSpacing(st.copyMarkGap);
  // The copy mark follows the text; a long title takes the row and shrinks.
  titleLayout->addWidget(title, 0);
  titleLayout->addWidget(copyMark, 0, Qt::AlignVCenter);
  titleLayout->addStretch(1);
  // The whole title row, copy mark included, is the tap target for copyTitle.
  auto* titleTap = new TapArea(titleRow, [this] { copyTitle(); });
  titleTap->setObjectName("titleTap");
  titleTap->setCursor(Qt::PointingHandCursor);

  QWidget* titleBox = kit_detail::plainBox();
  titleBox->setFixedHeight(st.headerRow);
  auto* boxLayout = new QHBoxLayout(titleBox);
  kit_detail::noMargins(boxLayout);
  boxLayout->setSpacing(st.starGap);
  boxLayout->addWidget(starred);
  boxLayout->addWidget(titleTap, 1);

  QWidget* header = kit_detail::plainBox();
  header->setObjectName("detailHeader");
  auto* column = new QVBoxLayout(header);
  kit_detail::flush(column);
  column->setContentsMargins(st.headerPadding);
  // The delegate receives the title box and returns a row with the previous/next buttons beside
  // it. That row, not titleBox itself, goes into the header.
  column->addWidget(delegate_->buildTitleMover(titleBox));
  column->addWidget(shared_wiki_widgets::buildHorizonSeparator());
  return header;
}

QWidget* PageWikiDetail::buildFooterRow() {
  // Read on every build, so a change of the back-position setting shows at the next rebuild.
  // placeFooter uses the value stored here.
  backAtStart_ = drawerBackAtStart();
  QWidget* claim = buildDrawerBackButton(this);
  QWidget* extra = delegate_->buildFooter();
  QWidget* row = kit_detail::plainBox();
  row->setObjectName("detailFooter");
  auto* layout = new QHBoxLayout(row);
  kit_detail::flush(layout);
  layout->setContentsMargins(kWikiDetailFrameStyle.footerPadding);
  layout->addWidget(claim, 0, Qt::AlignVCenter);
  // The back button comes first and the delegate's extra view after it, whichever side the row is
  // placed on.
  layout->addWidget(extra, 0, Qt::AlignVCenter);
  return row;
}

void PageWikiDetail::placeFooter() {
  if (!footer_) return;
  // Only as wide as its content, so the body stays tappable beside it.
  const QSize hint = footer_->sizeHint().boundedTo(size());
  const int x = backAtStart_ ? 0 : width() - hint.width();
  footer_->setGeometry(x, height() - hint.height(), hint.width(), hint.height());
  // Raised on every placement so the header and pull view, which are laid out and may be replaced,
  // never cover it.
  footer_->raise();
}

void PageWikiDetail::prepareAgain() {
  // The address is parsed again because a page above may have prepared the shared delegate for its
  // own entry. If preparation fails, the stored row is kept.
  if (const std::optional<PreparedDetail> prepared = prepareDetail(parseEndDrawerUrl(url_))) {
    row_ = prepared->row;
  }
}

void PageWikiDetail::refresh() {
  prepareAgain();
  rebuild();
}

void PageWikiDetail::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Covered, then current again: the page above may have prepared the delegate for its own entry.
  if (covered_) refresh();
}

void PageWikiDetail::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // Any hide marks the page, so the next show re-prepares the delegate and rebuilds.
  covered_ = true;
}

void PageWikiDetail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The footer is positioned by hand, so every size change must place it again.
  placeFooter();
}

#include "moc_page_wiki_detail.cpp"
