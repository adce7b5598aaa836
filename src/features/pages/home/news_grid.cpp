/*
 * Turns the news list into NewsCard tiles and places them in three stacked grids. setNews rebuilds
 * the cards only when the items differ field by field. setWindow rebuilds them when the width
 * class changes the big or middle column counts; otherwise it only relayouts, as a resize does.
 * relayout takes columns, tier counts and heights from news_layout and lays out each tier with its
 * own SliverCustomGridDelegate. It stacks the tiers by their grid heights and sets the widget's
 * minimum height. The cards also serve CardKeys as its item list, so relayout ends by letting it
 * place its mark again.
 */
#include "features/pages/home/news_grid.h"

#include "base/kit_models/sliver_custom_grid_delegate.h"
#include "features/pages/home/news_card.h"

namespace {

// A small tile's square picture is at most this share of the window's width.
constexpr double kSmallPictureShare = 0.3;

// Equal only when both lists have the same length and each pair agrees on id, title, picture
// address, category, date and content. An item with the same id but changed text still counts as
// different, so its tile is remade.
bool sameNews(const std::vector<NewsDetail>& a, const std::vector<NewsDetail>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const NewsDetail& x, const NewsDetail& y) {
    return x.id == y.id && x.title == y.title && x.thumbImageUrl == y.thumbImageUrl &&
           x.category == y.category && x.submitDate == y.submitDate && x.content == y.content;
  });
}

}  // namespace

NewsGrid::NewsGrid(std::function<void(const NewsDetail&)> onOpen, QWidget* parent)
    : QWidget(parent), onOpen_(std::move(onOpen)) {
  setObjectName("newsGrid");
  setAttribute(Qt::WA_TranslucentBackground);
  // The cast hands CardKeys this widget's private Cards side, through which it reads itemCount and
  // itemView.
  keys_ = std::make_unique<CardKeys>(this, static_cast<CardKeys::Cards&>(*this));
}

NewsGrid::~NewsGrid() = default;

QWidget* NewsGrid::itemView(int item) const {
  // Out-of-range indices give null instead of touching the vector; with 5 cards, item 5 or -1
  // returns nullptr.
  return item >= 0 && item < itemCount() ? cards_[static_cast<std::size_t>(item)] : nullptr;
}

bool NewsGrid::focusNextPrevChild(bool next) {
  // CardKeys decides first; the lambda gives it QWidget's own Tab handling to fall back on.
  return keys_->focusNextPrevChild(next, [this](bool n) { return QWidget::focusNextPrevChild(n); });
}

void NewsGrid::setNews(const std::vector<NewsDetail>& news) {
  // A reply repeating the same items leaves the existing cards, and the pictures they hold, as
  // they are.
  if (sameNews(news, news_)) return;
  news_ = news;
  rebuild();
}

void NewsGrid::setWindow(int widthClass, double windowWidth) {
  // An unchanged window needs no layout work.
  if (widthClass == widthClass_ && windowWidth == windowWidth_) return;
  const news_layout::Columns next = news_layout::columnsFor(widthClass);
  // Only the big and middle column counts are compared; a change of the small count alone goes
  // through relayout with the existing cards.
  const bool tiersChange = next.big != columns_.big || next.middle != columns_.middle;
  widthClass_ = widthClass;
  windowWidth_ = windowWidth;
  // Another width class can move items between tiers: their tiles change kind.
  if (tiersChange && !news_.empty()) {
    rebuild();
  } else {
    relayout();
  }
}

void NewsGrid::rebuild() {
  // Cards are deleted at once because they are remade from scratch; pointers handed out by cards()
  // become invalid here.
  for (NewsCard* card : cards_) delete card;
  cards_.clear();
  // Columns and tier counts are taken here too, because each new card's tier is chosen from them
  // before relayout runs.
  columns_ = news_layout::columnsFor(widthClass_);
  tiers_ = news_layout::tiersFor(static_cast<int>(news_.size()), columns_);
  for (std::size_t i = 0; i < news_.size(); ++i) {
    const int n = static_cast<int>(i);
    // With tiers_ big 2 and middle 4, items 0–1 become big tiles, 2–5 middle tiles, and the rest
    // small ones.
    const NewsCard::Tier tier = n < tiers_.big                   ? NewsCard::Tier::big
                                : n < tiers_.big + tiers_.middle ? NewsCard::Tier::middle
                                                                 : NewsCard::Tier::small;
    // Each card gets its own copy of the open callback.
    auto* card = new NewsCard(news_[i], tier, onOpen_, this);
    // A child added after its parent is shown stays hidden until shown explicitly.
    card->show();
    cards_.push_back(card);
  }
  relayout();
}

void NewsGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void NewsGrid::relayout() {
  // Recomputed on each pass so that a width change without a rebuild still gets the new column
  // counts.
  columns_ = news_layout::columnsFor(widthClass_);
  tiers_ = news_layout::tiersFor(static_cast<int>(news_.size()), columns_);
  heights_ = news_layout::heightsFor(windowWidth_, columns_);
  // The small square side follows the window, not this widget; a 1000-wide window allows at most
  // 300.
  const double smallSide = kSmallPictureShare * windowWidth_;
  struct Tier {
    int first, count, columns;
    double tileHeight, pictureHeight;
  };
  // Tiers follow the item order: big from 0, middle after the big ones, small after both. The
  // small tier's picture height is 0 because its pictures are sized by smallSide.
  const Tier tiers[] = {
      {0, tiers_.big, columns_.big, heights_.bigTile, heights_.bigImage},
      {tiers_.big, tiers_.middle, columns_.middle, heights_.middleTile, heights_.middleImage},
      {tiers_.big + tiers_.middle, tiers_.small, columns_.small, heights_.smallTile, 0},
  };
  double top = 0;
  for (const Tier& tier : tiers) {
    // An empty tier adds no height to top.
    if (tier.count <= 0) continue;
    // Each tier is a grid of its own over the full width, with kGap between tiles; child indices
    // restart at 0 within the tier.
    const SliverGridTileLayout layout =
        SliverCustomGridDelegate(tier.columns, tier.tileHeight, news_layout::kGap, news_layout::kGap)
            .getLayout(width(), AxisDirection::Right);
    for (int i = 0; i < tier.count; ++i) {
      const std::size_t index = static_cast<std::size_t>(tier.first + i);
      // Stops if the tier counts point past the cards that exist.
      if (index >= cards_.size()) break;
      const SliverGridGeometry g = layout.geometryForChildIndex(i);
      // The grid's offset is relative to its tier, so the tier's top and one leading gap shift it
      // down.
      const double y = top + news_layout::kGap + g.scrollOffset;
      NewsCard* card = cards_[index];
      // The width is the rounded right edge minus the rounded left edge, so neighbouring tiles
      // meet on the same pixel; offsets 10.4 and 120.6 give x 10 and width 111.
      card->setGeometry(qRound(g.crossAxisOffset), qRound(y),
                        qRound(g.crossAxisOffset + g.crossAxisExtent) - qRound(g.crossAxisOffset),
                        qRound(g.mainAxisExtent));
      card->setPictureSize(tier.pictureHeight, smallSide);
    }
    // The next tier starts below this tier's whole grid height, as news_layout computes it.
    top += news_layout::gridHeight(tier.count, tier.columns, tier.tileHeight);
  }
  contentHeight_ = qRound(top);
  // The minimum height is set only when it changes, sparing an extra layout request on every
  // relayout.
  if (minimumHeight() != contentHeight_) setMinimumHeight(contentHeight_);
  // Runs last, so CardKeys places its mark at the cards' new geometry.
  keys_->placeMark();
}

#include "moc_news_grid.cpp"
