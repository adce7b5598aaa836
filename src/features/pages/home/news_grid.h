// The home page's news: three grids one under the other, the reply's first items in big tiles,
// the next in middle tiles and the rest in small ones (news_layout decides the numbers). Tiles are
// made anew only when the news change; a width change only moves and sizes them. The three are one
// list of cards for the keyboard (CardKeys): one Tab stop whose arrow keys move the current card
// and whose Return opens it.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/sdk/service/news_detail.h"
#include "domain/pages/home/news_layout.h"
#include "ui/kit/card_keys.h"

class NewsCard;

class NewsGrid : public QWidget, private CardKeys::Cards {
  Q_OBJECT

 public:
  explicit NewsGrid(std::function<void(const NewsDetail&)> onOpen, QWidget* parent = nullptr);
  ~NewsGrid() override;

  // Shows these items, in this order.
  void setNews(const std::vector<NewsDetail>& news);
  // The window's width class (0 xs … 4 xl) and width, which the columns and heights follow.
  void setWindow(int widthClass, double windowWidth);

  const std::vector<NewsCard*>& cards() const { return cards_; }
  const news_layout::Columns& columns() const { return columns_; }
  const news_layout::Tiers& tiers() const { return tiers_; }
  const news_layout::Heights& heights() const { return heights_; }
  // The height all three grids take.
  int contentHeight() const { return contentHeight_; }
  // The card the keyboard is on, or none before the grid first had the focus.
  std::optional<int> currentCard() const { return keys_->current(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void rebuild();
  void relayout();
  int itemCount() const override { return static_cast<int>(cards_.size()); }
  QWidget* itemView(int item) const override;

  std::function<void(const NewsDetail&)> onOpen_;
  std::vector<NewsDetail> news_;
  std::vector<NewsCard*> cards_;
  int widthClass_ = 0;
  double windowWidth_ = 0;
  news_layout::Columns columns_;
  news_layout::Tiers tiers_;
  news_layout::Heights heights_;
  int contentHeight_ = 0;
  // Last: it goes first, while the cards it reads are still there.
  std::unique_ptr<CardKeys> keys_;
};
