/*
 * Builds the news article page once, in its constructor, from the item it was given. The article
 * column stacks the picture, category chip, title, date, a white rule and the markdown body. A row
 * centres that column under a width cap, a scroll area holds the row, and a column puts the scroll
 * area above a bar with the back button, all inside the shared page frame. resizeEvent keeps the
 * picture height matched to the window's width class.
 */
#include "features/pages/home/page_home_news_detail.h"

#include <QtCore/QMargins>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include "domain/gamedata/local.h"
#include "features/pages/home/news_card.h"
#include "features/pages/home/news_markdown_view.h"
#include "features/pages/home/news_picture.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/kit/themed_scroll_bars.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_sliver.h"
#include "ui/shell/responsive_host.h"

namespace {

// A news article's page: its picture, category, title and body in a column.
struct NewsArticleStyle {
  int maxWidth = 720;   // the article's column
  int pictureXs = 280;  // the picture's height in the narrowest windows
  int picture = 360;    // and in the others
  int ruleHeight = 5;
  int ruleSpace = 20;  // above and below the rule
  QMargins body{tok::gap, tok::gapSmall, tok::gap, 20};
  int gap = 6;  // between the column's parts
};
constexpr NewsArticleStyle kNewsArticleStyle{};

// Plain text only, so a title containing markup is shown as written; the style gives the font, and
// its colour or the primary colour.
QLabel* label(const QString& text, const TextStyle& style, Qt::Alignment alignment) {
  auto* view = new QLabel(text);
  view->setTextFormat(Qt::PlainText);
  view->setAlignment(alignment);
  view->setFont(style.font());
  QPalette palette = view->palette();
  palette.setColor(QPalette::WindowText, style.colorOr(SharedColor::primaryColor));
  view->setPalette(palette);
  return view;
}

// A fixed-height bar in the page white; autofill is what makes the palette's Window colour show.
QWidget* whiteRule(const NewsArticleStyle& s) {
  auto* rule = new QWidget();
  rule->setObjectName("newsRule");
  rule->setFixedHeight(s.ruleHeight);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, palette::pageWhite);
  rule->setPalette(palette);
  return rule;
}

}  // namespace

// Only the xs class gets the shorter picture: 280 for xs, 360 for every other class.
int PageHomeNewsDetail::pictureHeight(int widthClass) {
  const NewsArticleStyle& s = kNewsArticleStyle;
  return widthClass == static_cast<int>(SizeClass::xs) ? s.pictureXs : s.picture;
}

PageHomeNewsDetail::PageHomeNewsDetail(const NewsDetail& news, QWidget* parent)
    : QWidget(parent), news_(news) {
  setObjectName("pageHomeNewsDetail");
  const NewsArticleStyle& s = kNewsArticleStyle;
  // The article's column, at most 720 wide.
  auto* article = new QWidget();
  article->setObjectName("newsArticle");
  article->setMaximumWidth(s.maxWidth);
  auto* column = new QVBoxLayout(article);
  kit_detail::noMargins(column);
  column->setSpacing(s.gap);
  // Made without a parent; adding it to the column reparents it.
  picture_ = new NewsPicture(QString::fromStdString(news_.thumbImageUrl));
  // This page is not laid out yet, so the size class is taken from the parent; resizeEvent updates
  // it later.
  picture_->setFixedHeight(pictureHeight(static_cast<int>(ResponsiveHost::sizeClassFor(parent))));
  column->addWidget(picture_);
  // Left-aligned so the chip keeps its own width instead of stretching across the column.
  column->addWidget(NewsCard::buildCategoryChip(QString::fromStdString(news_.category)), 0, Qt::AlignLeft);
  QLabel* title =
      label(QString::fromStdString(news_.title), AppTheme::cur().header, Qt::AlignLeft | Qt::AlignTop);
  title->setObjectName("newsTitle");
  // Word wrap lets a long title take several lines within the column.
  title->setWordWrap(true);
  column->addWidget(title);
  QLabel* date = label(NewsCard::dateText(news_), AppTheme::cur().tiny, Qt::AlignRight | Qt::AlignVCenter);
  date->setObjectName("newsDate");
  column->addWidget(date);
  // The column already puts the 6 gap on each side of the rule, so only 20 minus 6, that is 14, is
  // added, making 20 in all above and below.
  column->addSpacing(s.ruleSpace - s.gap);
  column->addWidget(whiteRule(s));
  column->addSpacing(s.ruleSpace - s.gap);
  body_ = new NewsMarkdownView(QString::fromStdString(news_.content));
  auto* bodyBox = new QWidget();
  auto* bodyLayout = new QVBoxLayout(bodyBox);
  // Only the body gets inner margins; the picture, title and date run to the column's edges.
  bodyLayout->setContentsMargins(s.body);
  bodyLayout->addWidget(body_);
  column->addWidget(bodyBox);
  // The stretch takes the spare height when the article is shorter than the view, keeping the
  // parts at the top.
  column->addStretch(1);

  // Centred across the page.
  auto* content = new QWidget();
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(content);
  kit_detail::noMargins(row);
  // Zero-stretch spacers around the article at stretch 1: the article takes the width up to its
  // maximum, and the centre alignment keeps it in the middle beyond that.
  row->addStretch(0);
  row->addWidget(article, 1);
  row->addStretch(0);
  row->setAlignment(article, Qt::AlignHCenter | Qt::AlignTop);

  scroll_ = new QScrollArea();
  scroll_->setObjectName("newsDetailScroll");
  scroll_->setFrameShape(QFrame::NoFrame);
  // Resizable so the content follows the viewport's width; with horizontal scrolling off, only a
  // long article scrolls, and only vertically.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The viewport paints no background, so the page frame shows through.
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setWidget(content);
  ThemedScrollBars::apply(scroll_);

  back_ = shared_widgets::buildBackButton([this] {
    // Pops whichever navigator holds this page; with none, the tap does nothing.
    if (PageNavigator* stack = PageNavigator::of(this)) stack->pop();
  });
  back_->setObjectName("newsBack");
  auto* body = new QWidget();
  auto* bodyColumn = new QVBoxLayout(body);
  kit_detail::flush(bodyColumn);
  bodyColumn->addWidget(scroll_, 1);
  // The back button sits in a bar below the scroll area, so it stays in place while the article
  // scrolls.
  bodyColumn->addWidget(new PageNavigatorSliver({back_}));

  // The frame's title comes from the localisation table, with the given default text.
  auto* frame = new SharedPage(QString::fromStdString(Local::tr("loc_common_news", {.def = "新闻资讯"})),
                               body, nullptr, this);
  auto* layout = new QVBoxLayout(this);
  kit_detail::noMargins(layout);
  layout->addWidget(frame);
}

void PageHomeNewsDetail::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Updated on every resize, so crossing into or out of the xs class switches between 280 and 360.
  picture_->setFixedHeight(pictureHeight(static_cast<int>(ResponsiveHost::sizeClassFor(this))));
}

#include "moc_page_home_news_detail.cpp"
