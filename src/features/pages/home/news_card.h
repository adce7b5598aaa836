// One news tile of the home page's grid. Big and middle tiles show the picture across the top and
// the category, title and date under it; small tiles put a square picture beside them. A tap
// opens the article, and so does Return on the grid's current card.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

#include "base/sdk/service/news_detail.h"

class AutoSizeText;
class NewsPicture;
class QLabel;

class NewsCard : public QWidget {
  Q_OBJECT

 public:
  enum class Tier { big, middle, small };

  // `pictureHeight`: the big and middle tiers' picture height; `smallPictureSide`: the small
  // tier's square picture, at most this wide.
  NewsCard(const NewsDetail& news, Tier tier, std::function<void(const NewsDetail&)> onOpen,
           QWidget* parent = nullptr);

  void setPictureSize(double pictureHeight, double smallPictureSide);
  const NewsDetail& news() const { return news_; }
  Tier tier() const { return tier_; }
  NewsPicture* picture() const { return picture_; }
  QWidget* titleView() const { return title_; }

  // The label of a category: its text on the theme's primary colour.
  static QWidget* buildCategoryChip(const QString& text, QWidget* parent = nullptr);
  // The local date and time of a news item ("yyyy-MM-dd HH:mm:ss"), the date alone for a news dated at
  // midnight.
  static QString dateText(const NewsDetail& news);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void place();
  void open();

  NewsDetail news_;
  Tier tier_;
  std::function<void(const NewsDetail&)> onOpen_;
  NewsPicture* picture_;
  QWidget* chip_;
  QWidget* title_;
  QLabel* date_;
  double pictureHeight_ = 0;
  double smallPictureSide_ = 0;
  bool pressed_ = false;
};
