// A news article: its picture, category, title and date over the markdown body, at most 720 wide
// and centred, with the back button in the bar below. The page keeps the item it was opened with,
// whatever the cache holds meanwhile.
#pragma once

#include <QtWidgets/QWidget>

#include "base/sdk/service/news_detail.h"

class NewsMarkdownView;
class NewsPicture;
class QScrollArea;

class PageHomeNewsDetail : public QWidget {
  Q_OBJECT

 public:
  explicit PageHomeNewsDetail(const NewsDetail& news, QWidget* parent = nullptr);

  const NewsDetail& news() const { return news_; }
  NewsPicture* picture() const { return picture_; }
  NewsMarkdownView* body() const { return body_; }
  QScrollArea* scroll() const { return scroll_; }
  QWidget* backButton() const { return back_; }
  // The header picture's height for the window's width class.
  static int pictureHeight(int widthClass);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  NewsDetail news_;
  QScrollArea* scroll_;
  NewsPicture* picture_;
  NewsMarkdownView* body_;
  QWidget* back_;
};
